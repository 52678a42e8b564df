/*
 * Turns the form's controls into changes of the draft and, where the window has work to do, a
 * command: a snapshot on opening, the file picker, or the finished report. apply_report_action is
 * the entry point for the controls, while add_picked_files takes the picker's result and
 * attach_from_list fills in made-up attachments. They share menu.report.form, whose notice lasts
 * until the next control is used. The draft outlives closing the form and is emptied only by
 * sending.
 */
#include "menu/form/report_form.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "base/utf8.h"
#include "menu/form/attachment.h"
#include "menu/text_box.h"
#include "render/frame_pixels.h"
#include "settings/dials.h"

namespace kelvane {
namespace {

constexpr ReportKind bug = ReportKind::Bug;

// Compares plain bytes, so no part of a multi-byte UTF-8 character counts as a space.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim_end(std::string_view text) {
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view first_word(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && is_space(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !is_space(line[end])) ++end;
  return line.substr(start, end - start);
}

// Takes text focus from the two search boxes, which would otherwise still hold it beside the
// form's text box.
void drop_other_focus(MenuState& menu) {
  menu.school.picker_search_focus = false;
  menu.dive.filter.search_focused = false;
}

// A blank text changes nothing, so the draft and the open form stay as they were.
MaybeCommand send(MenuState& menu) {
  const std::string trimmed(trim_unicode(menu.report.form.draft.text));
  if (trimmed.empty()) return std::nullopt;
  // Moves the draft out and leaves a default one: a bug report with no text, files, screenshot or
  // log choice. The thumbnail is not part of it and stays.
  Draft draft = std::exchange(menu.report.form.draft, Draft{});
  draft.text = trimmed;
  if (draft.kind == bug) menu.report.bug_prompt = false;
  menu.report.open = false;
  drop_other_focus(menu);
  return command::Report{std::move(draft)};
}

}  // namespace

bool report_log_on(const MenuState& menu) { return menu.report.form.draft.log.value_or(menu.report.form.draft.kind == bug); }

std::optional<std::string> with_glass_line(std::string_view text, std::string_view glass_line) {
  std::string kept;
  bool first = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first_word(line) != "kelvane-glass") {
      // Tests first, not whether kept is empty, so a blank opening line survives. "a", an old
      // glass line and "b" become "a\nb", with the new line added below.
      if (!first) kept += '\n';
      kept += line;
      first = false;
    }
    start = end + 1;
  }
  std::string result;
  if (!trim_unicode(kept).empty()) {
    result = std::string(trim_end(kept));
    result += '\n';
  }
  result += glass_line;
  // Counted in characters after the old line is gone, so replacing a line can succeed in a full
  // text; exactly the limit still passes.
  if (utf8_length(result) > report_text_limit) return std::nullopt;
  return result;
}

MaybeCommand apply_report_action(MenuState& menu, const FeedbackAction& action) {
  using K = FeedbackAction::Kind;
  ReportForm& form = menu.report.form;
  form.notice.reset();
  const ReportKind kind = action.value == 0 ? ReportKind::Bug : ReportKind::Idea;
  switch (action.kind) {
    case K::Open:
      // Opening the kind already shown closes the form, without a capture; opening the other kind
      // switches to it and captures again.
      if (menu.report.open && menu.report.form.draft.kind == kind) {
        menu.report.open = false;
        return std::nullopt;
      }
      menu.report.form.draft.kind = kind;
      // The crash sentence fills only an empty text, so nothing the player wrote is replaced.
      if (kind == bug && menu.report.bug_prompt && menu.report.form.draft.text.empty()) menu.report.form.draft.text = crashed_text;
      menu.report.open = true;
      drop_other_focus(menu);
      return command::Snapshot{};
    case K::Kind: menu.report.form.draft.kind = kind; return std::nullopt;
    case K::Text: drop_other_focus(menu); return std::nullopt;
    case K::Shot:
      if (!form.thumbnail) form.notice = std::string(no_shot_notice);
      else form.draft.shot = true;
      return std::nullopt;
    case K::File: return command::PickFiles{};
    case K::Drop:
      // The screenshot's 0 is handled first, so subtracting 1 cannot wrap; a row that is already
      // gone, such as 3 with two files, is ignored.
      if (action.value == report_item_shot) form.draft.shot = false;
      else if (action.value - 1 < form.draft.files.size())
        form.draft.files.erase(form.draft.files.begin() + static_cast<std::ptrdiff_t>(action.value - 1));
      return std::nullopt;
    case K::Log:
      // The first press must flip what the switch shows: unset reads as on for a bug, so it
      // becomes off. From then on the choice holds for both kinds.
      form.draft.log = form.draft.log ? !*form.draft.log : menu.report.form.draft.kind != bug;
      return std::nullopt;
    case K::Glass:
      if (auto text = with_glass_line(menu.report.form.draft.text, glass_line_text(menu.settings_draft.glass.liquid, menu.settings_draft.glass.lens)))
        menu.report.form.draft.text = std::move(*text);
      else
        form.notice = std::string(no_room_notice);
      return std::nullopt;
    case K::Send: return send(menu);
    case K::Back: menu.report.open = false; return std::nullopt;
  }
  return std::nullopt;
}

void attach_from_list(MenuState& menu, std::span<const std::string> list) {
  for (const std::string& item : list) {
    if (item == "shot" || item == "frame") {
      menu.report.form.thumbnail = made_up_frame(0, made_up_width * made_up_height);
      menu.report.form.draft.shot = item == "shot";
      continue;
    }
    const std::size_t colon = item.find(':');
    const std::string name = item.substr(0, colon);
    std::string_view count = colon == std::string::npos ? std::string_view("0") : std::string_view(item).substr(colon + 1);
    // from_chars takes no plus sign, so one is removed here: "a.png:+12" has 12 bytes.
    if (count.starts_with('+')) count.remove_prefix(1);
    std::uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), bytes);
    // Trailing characters or a number too large for 64 bits also give 0.
    if (count.empty() || error != std::errc() || end != count.data() + count.size()) bytes = 0;
    // These entries skip add_attachment, so its limits and kinds do not apply.
    menu.report.form.draft.files.push_back({name, name, bytes});
  }
}

void add_picked_files(MenuState& menu, std::span<const std::filesystem::path> paths) {
  for (const std::filesystem::path& path : paths) {
    // Each accepted file joins before the next is tested, so files picked together count against
    // one another.
    std::expected<Attachment, AttachmentRefusal> added = add_attachment(path, menu.report.form.draft.files);
    if (added) menu.report.form.draft.files.push_back(std::move(*added));
    else menu.report.form.notice = attachment_message(added.error());
  }
}

std::string report_size_text(std::uint64_t bytes) {
  constexpr std::uint64_t mib = 1048576;
  // Rounds up and shows at least 1: an empty file is "1 KB", and 1048575 bytes are "1024 KB".
  if (bytes < mib) return fmt::format("{} KB", std::max<std::uint64_t>(1, (bytes + 1023) / 1024));
  // Half a unit is added before dividing: 1572864 bytes give 15.5, cut to 15, shown as "1.5 MB".
  const std::uint64_t tenths = (bytes * 5 + mib / 4) / (mib / 2);  // tenths of a MiB, rounded
  if (tenths % 10 == 0) return fmt::format("{} MB", tenths / 10);
  return fmt::format("{}.{} MB", tenths / 10, tenths % 10);
}

}  // namespace kelvane
