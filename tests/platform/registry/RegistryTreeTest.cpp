/*
 * Checks RegistryTree and RegistryKey directly, without any file: equality and destruction of very
 * deep key chains, what makes two trees unequal, and case-insensitive lookup that keeps a name's
 * first spelling and order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTree.h"

namespace {

// A chain of keys far deeper than a path may be: the tree itself must not
// care, since its destructor and comparison are what once overflowed.
void BuildChain(RegistryTree& tree, int levels) {
  RegistryKey* key = &tree.Create({"HKEY_CURRENT_USER"});
  // Each pass adds a child "k" below the last key, so 300000 levels give a chain 300001 keys deep.
  // The value at the bottom gives the comparison something to reach.
  for (int i = 0; i < levels; ++i) key = &key->Child("k");
  key->SetValue("v", REG_DWORD, "\1\0\0\0");
}

}  // namespace

TEST(RegistryTree, AChainOfAnyDepthIsComparedAndTakenApartWithoutRecursion) {
  auto a = std::make_unique<RegistryTree>();
  auto b = std::make_unique<RegistryTree>();
  BuildChain(*a, 300000);
  BuildChain(*b, 300000);
  EXPECT_TRUE(*a == *b);
  // One extra key one level down makes otherwise equal trees differ.
  b->Create({"HKEY_CURRENT_USER", "k", "other"});
  EXPECT_FALSE(*a == *b);
  // Each tree is destroyed here, inside the test, so a recursive teardown would overflow the stack
  // at this point.
  a.reset();
  b.reset();
}

TEST(RegistryTree, EqualityMindsSpellingOrderAndData) {
  const auto make = [](const char* first, const char* second, const char* data) {
    auto tree = std::make_unique<RegistryTree>();
    RegistryKey& key = tree->Create({"HKEY_CURRENT_USER", "Software"});
    key.SetValue(first, REG_SZ, data);
    key.SetValue(second, REG_SZ, "x");
    return tree;
  };
  const auto base = make("A", "B", "1");
  EXPECT_TRUE(*base == *make("A", "B", "1"));
  // Name spelling, value order and data each count toward equality, even though lookup ignores
  // case.
  EXPECT_FALSE(*base == *make("a", "B", "1"));
  EXPECT_FALSE(*base == *make("B", "A", "1"));
  EXPECT_FALSE(*base == *make("A", "B", "2"));
}

TEST(RegistryTree, NamesAreFoundInAnyCaseAndKeepTheirFirstSpellingAndOrder) {
  RegistryTree tree;
  RegistryKey& key = tree.Create({"HKEY_CURRENT_USER", "Software"});
  for (int i = 0; i < 1000; ++i) key.SetValue("Value" + std::to_string(i), REG_DWORD, "");
  // Reports whether anything changed: the same name in another case with the same type and data
  // gives false, while a new type and data give true and keep the first spelling.
  EXPECT_FALSE(key.SetValue("VALUE7", REG_DWORD, ""));
  EXPECT_TRUE(key.SetValue("value7", REG_SZ, "x"));
  EXPECT_TRUE(key.RemoveValue("VaLuE3"));
  // Once removed under any spelling, the value is gone, so a second remove returns false.
  EXPECT_FALSE(key.RemoveValue("Value3"));
  key.SetValue("value3", REG_DWORD, "");

  EXPECT_EQ(key.FindValue("VALUE7")->name, "Value7");
  EXPECT_EQ(key.FindValue("VALUE7")->data, "x");
  EXPECT_EQ(key.Values().size(), 1000u);
  EXPECT_EQ(key.Values().front().name, "Value0");
  EXPECT_EQ(key.Values().back().name, "value3");  // gone and back: now last

  // Keys, like values, are found in any case.
  EXPECT_EQ(tree.Find({"hkey_current_user", "SOFTWARE"}), &key);
  EXPECT_TRUE(tree.Remove({"HKEY_CURRENT_USER", "software"}));
  EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "Software"}), nullptr);
}
