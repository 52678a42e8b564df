#include "app/lab_switch.h"

#include "base/program_line.h"
#include "platform/env.h"

namespace kelvane {

LabState lab_from_environment() {
  const auto value = read_env("LAB");
  LabSwitch read = read_lab_switch(value ? std::optional<std::string_view>(*value) : std::nullopt);
  if (read.warning) write_program_line(*read.warning);
  return read.lab;
}

}  // namespace kelvane
