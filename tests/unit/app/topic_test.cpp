#include "app/topic.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quellix {
namespace {

TEST(Topic, MembersHearInTheirOrderUntilTheyLeaveEvenWhileANoticeIsUnderWay) {
  Topic<int> topic;
  std::vector<std::string> heard;
  std::optional<Subscription> b, late;
  Subscription a = topic.Join([&](int n) {
    heard.push_back("a" + std::to_string(n));
    if (n == 1) b.reset();  // b leaves before its turn: it is not told
    if (n == 1 && !late) late = topic.Join([&](int m) { heard.push_back("late" + std::to_string(m)); });
  });
  b = topic.Join([&](int n) { heard.push_back("b" + std::to_string(n)); });
  topic.Tell(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));  // one that joined meanwhile hears the next
  heard.clear();
  topic.Tell(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "late2"}));
  heard.clear();
  topic.TellNewestFirst(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"late3", "a3"}));
  EXPECT_EQ(topic.Count(), 2u);
  a.Leave();
  late.reset();
  EXPECT_TRUE(topic.Empty());
  heard.clear();
  topic.Tell(4);
  EXPECT_TRUE(heard.empty());
}

TEST(Topic, AMemberThatLeavesDuringItsOwnNoticeFinishesIt) {
  Topic<> topic;
  int told = 0;
  std::optional<Subscription> self;
  self = topic.Join([&] {
    self.reset();  // its handler stays whole until it returns
    ++told;
  });
  topic.Tell();
  topic.Tell();
  EXPECT_EQ(told, 1);
  // A subscription moved keeps its place; the one moved from leaves nothing behind.
  Subscription moved = topic.Join([&] { ++told; });
  Subscription kept = std::move(moved);
  moved.Leave();
  topic.Tell();
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace quellix
