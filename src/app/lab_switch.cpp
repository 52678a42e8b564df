/*
 * Turns an optional environment value into the lab state, writing the reader's warning if it gives
 * one.
 */
#include "app/lab_switch.h"

#include "base/program_line.h"

namespace kelvane {

LabState lab_from_environment(const std::optional<std::string>& value) {
  LabSwitch read = read_lab_switch(value ? std::optional<std::string_view>(*value) : std::nullopt);
  if (read.warning) write_program_line(*read.warning);
  return read.lab;
}

}  // namespace kelvane
