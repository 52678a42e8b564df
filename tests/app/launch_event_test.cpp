/*
 * Checks how the facts of the launch line become the fields of a launch event, including the limit
 * on the fish count and the mapping of each collection status.
 */
#include <gtest/gtest.h>

#include "app/launch_line.h"

namespace kelvane {
namespace {

TEST(LaunchEvent, TheLaunchLinesFactsAsTheRecordsFirstEvent) {
  const LaunchEvent event = launch_event({AquariumMember::Saved, 2, 70000, 1, CollectionStatus::LaterVersion});
  EXPECT_EQ(event.aquarium, AquariumWord::Saved);
  EXPECT_EQ(event.caught, 2);
  // 70000 is held at 65535, the largest 16-bit value; cut to 16 bits it would wrap to 4464.
  EXPECT_EQ(event.fish, 65535);
  EXPECT_EQ(event.prestige, 1);
  // LaterVersion and NotSaved both become CollectionRead::NotSaved, so the event can't tell them
  // apart.
  EXPECT_EQ(event.collection, CollectionRead::NotSaved);
  struct Case {
    CollectionStatus status;
    CollectionRead read;
  };
  for (const Case c : {Case{CollectionStatus::Read, CollectionRead::Read},
                       Case{CollectionStatus::SetAsideNew, CollectionRead::SetAside},
                       Case{CollectionStatus::NotSaved, CollectionRead::NotSaved}})
    EXPECT_EQ(launch_event({AquariumMember::Demo, 0, 57, 0, c.status}).collection, c.read);
  EXPECT_EQ(launch_event({AquariumMember::Demo, 0, 57, 0, CollectionStatus::Read}).aquarium, AquariumWord::Demo);
}

}  // namespace
}  // namespace kelvane
