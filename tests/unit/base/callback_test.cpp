#include "base/callback.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace quellix {
namespace {

TEST(Callback, IsEmptyUntilGivenACallableAndThenThrowsNoMore) {
  Callback<int(int)> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == nullptr);
  EXPECT_THROW(empty(1), std::bad_function_call);
  EXPECT_FALSE(Callback<void()>(static_cast<void (*)()>(nullptr)));
  EXPECT_FALSE(Callback<void()>(std::function<void()>()));
}

// A pointer's worth of capture is kept in place, a string's on the heap: each copy calls
// its own callable, and a moved-from handler is empty.
TEST(Callback, CopiesAndMovesKeepEachCallableItsOwn) {
  int calls = 0;
  Callback<int(int)> small = [&calls](int x) { return ++calls + x; };
  auto text = std::make_shared<std::string>("a");
  Callback<int(int)> large = [text, tail = std::string(40, 'b')](int x) {
    *text += "c";
    return static_cast<int>(tail.size()) + x;
  };
  Callback<int(int)> smallCopy = small, largeCopy = large;
  EXPECT_EQ(small(10), 11);
  EXPECT_EQ(smallCopy(10), 12);
  EXPECT_EQ(largeCopy(2), 42);
  EXPECT_EQ(*text, "ac");

  Callback<int(int)> moved = std::move(large);
  EXPECT_FALSE(large);
  EXPECT_EQ(moved(0), 40);
  moved = small;
  EXPECT_EQ(moved(0), 3);
  largeCopy = nullptr;
  EXPECT_EQ(text.use_count(), 1);  // the heap copies are gone with their handlers
}

TEST(FunctionRef, CallsTheLentCallable) {
  int sum = 0;
  auto add = [&sum](int x) { sum += x; };
  const auto walk = [](FunctionRef<void(int)> visit) {
    for (int i = 1; i <= 3; ++i) visit(i);
  };
  walk(add);
  walk([&sum](int x) { sum += 10 * x; });
  EXPECT_EQ(sum, 66);
}

}  // namespace
}  // namespace quellix
