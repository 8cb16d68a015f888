#include "platform/afx/Guid.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(Guid, TextFormRoundTrip) {
  const GUID g = {0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
  wchar_t text[39];
  ASSERT_EQ(StringFromGUID2(g, text, 39), 39);
  EXPECT_STREQ(text, L"{00112233-4455-6677-8899-AABBCCDDEEFF}");

  GUID back = GUID_NULL;
  EXPECT_EQ(CLSIDFromString(text, &back), S_OK);
  EXPECT_TRUE(IsEqualGUID(g, back));
  back = GUID_NULL;
  EXPECT_EQ(IIDFromString(L"{00112233-4455-6677-8899-aabbccddeeff}", &back), S_OK);  // either case
  EXPECT_TRUE(IsEqualGUID(g, back));

  EXPECT_EQ(StringFromGUID2(g, text, 38), 0);  // too small for the final 0
}

TEST(Guid, MalformedTextLeavesGuidUntouched) {
  const wchar_t* const bad[] = {
      L"",
      L"00112233-4455-6677-8899-AABBCCDDEEFF",     // no braces
      L"{00112233-4455-6677-8899-AABBCCDDEEF}",    // short
      L"{00112233-4455-6677-8899-AABBCCDDEEFF}x",  // trailing text
      L"{0011223G-4455-6677-8899-AABBCCDDEEFF}",   // not hex
      L"{00112233-4455-6677-88995AABBCCDDEEFF}",   // missing dash
      L"{00112233-4455-6677-8899-AABBCCDDEEFF",    // no closing brace
  };
  for (const wchar_t* text : bad) {
    GUID g = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const GUID before = g;
    EXPECT_EQ(CLSIDFromString(text, &g), E_INVALIDARG) << text;
    EXPECT_TRUE(IsEqualGUID(g, before)) << text;
  }
  EXPECT_EQ(CLSIDFromString(nullptr, nullptr), E_INVALIDARG);
}

TEST(Guid, CreatedGuidsAreVersion4AndDistinct) {
  GUID a, b;
  ASSERT_EQ(CoCreateGuid(&a), S_OK);
  ASSERT_EQ(CoCreateGuid(&b), S_OK);
  EXPECT_FALSE(IsEqualGUID(a, b));
  EXPECT_FALSE(IsEqualGUID(a, GUID_NULL));
  EXPECT_EQ(a.Data3 >> 12, 4);
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

}  // namespace
