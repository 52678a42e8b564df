/*
 * Checks the panel's action variant, its numbering, equality and cloning, and then the rule for
 * which actions a resting pointer presses. Actions are told apart by both the alternative held and
 * its payload, and the tests vary one at a time.
 */
#include "render/panel_action.h"

#include <gtest/gtest.h>

#include "render/rest_press.h"

namespace kelvane {
namespace {

// Samples numbers from 0 to 83, so an action slipped in ahead of one of these shifts it and fails
// the test.
TEST(PanelAction, NumbersFollowTheFixedOrder) {
  EXPECT_EQ(action_number(act::HoverCog{}), 0u);
  EXPECT_EQ(action_number(act::Switch{Switch::Remember}), 4u);
  EXPECT_EQ(action_number(act::Confirm{ConfirmChoice::Yes}), 67u);
  EXPECT_EQ(action_number(act::Panel{}), 75u);
  EXPECT_EQ(action_number(act::Style{StyleChoice::Art}), 83u);
}

TEST(PanelAction, EqualExactlyWhenVariantAndPayloadAgree) {
  struct Case {
    PanelAction a, b;
    bool equal;
  };
  // The text joined at run time lives at another address, so strings must compare by content. Row
  // and Record carry the same text and differ only in the alternative.
  const Case cases[] = {
      {act::Opacity{Step::Back}, act::Opacity{Step::Next}, false},
      {act::Panel{}, act::Panel{}, true},
      {act::Row{"glass"}, act::Row{std::string("gl") + "ass"}, true},
      {act::Row{"glass"}, act::Record{"glass"}, false},
      {act::Picker{{PickerAction::Kind::Shelf, 1, 2}}, act::Picker{{PickerAction::Kind::Shelf, 1, 3}}, false},
      {act::Each{7, Step::Next}, act::Keep{7, Step::Next}, false},
      {act::Tank{TankDial::Pace, Step::Back}, act::Tank{TankDial::Pace, Step::Back}, true},
  };
  // Both comparisons must agree on every pair.
  for (const Case& c : cases) {
    EXPECT_EQ(action_eq(c.a, c.b), c.equal) << c.a.index() << " " << c.b.index();
    EXPECT_EQ(ui_id_eq(c.a, c.b), c.equal);
  }
}

// Changing the original afterwards shows that the copy owns its text and does not share it.
TEST(PanelAction, CloneCopiesTheText) {
  PanelAction original = act::Help{"Liquid"};
  PanelAction copy = clone_action(original);
  std::get<act::Help>(original).label = "changed";
  EXPECT_EQ(std::get<act::Help>(copy).label, "Liquid");
}

TEST(RestPress, TableOfExceptions) {
  struct Case {
    PanelAction action;
    RestPress want;
  };
  // The payload can decide as well as the alternative: Fit and Restart are both Power but get 1.2
  // and 0.4, and Confirm presses for No but not for Yes. Actions that do not press carry 0.
  const Case cases[] = {
      {act::Quick{QuickItem::Timer}, {true, 1.0f}},
      {act::Help{"x"}, {true, 0.4f}},
      {act::Power{PowerAction::Fit}, {true, 1.2f}},
      {act::Power{PowerAction::Restart}, {true, 0.4f}},
      {act::Picker{{PickerAction::Kind::Search}}, {false, 0.0f}},
      {act::Picker{{PickerAction::Kind::Clear}}, {true, 1.2f}},
      {act::School{{SchoolAction::Kind::Name}}, {false, 0.0f}},
      {act::Confirm{ConfirmChoice::No}, {true, 1.2f}},
      {act::Confirm{ConfirmChoice::Yes}, {false, 0.0f}},
      {act::Feedback{{FeedbackAction::Kind::Send}}, {false, 0.0f}},
      {act::Feedback{{FeedbackAction::Kind::Shot}}, {true, 1.2f}},
      {act::Caption{CaptionButton::Close}, {false, 0.0f}},
      {act::Panel{}, {false, 0.0f}},
      {act::Quit{}, {false, 0.0f}},
      {act::Tile{3}, {true, 1.2f}},
  };
  for (const Case& c : cases) EXPECT_EQ(hover_presses(c.action), c.want) << c.action.index();
}

}  // namespace
}  // namespace kelvane
