/*
 * Compares TSha256 with known digests, then checks that splitting the input and shortening the hex
 * text behave as expected. Digest hashes a text in a single Add and is the reference for the
 * piecewise test.
 */
#include "lib/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Digest(const std::string& Text) {
  TSha256 Sha;
  Sha.Add(Text.data(), Text.size());
  return TSha256::Hex(Sha.Finish());
}

TEST(Sha256, GivesThePublishedDigestsOfTheStandardMessages) {
  const struct {
    std::string Message;
    const char* Digest;
  } Cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Digest(Case.Message), Case.Digest) << Case.Message.size() << " bytes";
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  // Lengths around the block (64) and the padding boundary (56).
  for (const size_t Length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
    std::string Message;
    // The letters cycle, so bytes taken from a wrong offset would usually change the digest.
    for (size_t I = 0; I < Length; ++I) Message += static_cast<char>('a' + I % 26);
    for (const size_t Piece : {1u, 7u, 64u}) {
      TSha256 Sha;
      // The last piece is cut to what remains: 55 bytes in pieces of 7 give seven full pieces and
      // one of 6.
      for (size_t At = 0; At < Message.size(); At += Piece)
        Sha.Add(Message.data() + At, std::min(Piece, Message.size() - At));
      EXPECT_EQ(TSha256::Hex(Sha.Finish()), Digest(Message)) << Length << " in " << Piece;
    }
  }
}

// Twelve counts hex digits, not bytes: the result is the first six bytes of the digest of abc.
TEST(Sha256, HexCutsToTheDigitsAskedFor) {
  TSha256 Sha;
  Sha.Add("abc", 3);
  EXPECT_EQ(TSha256::Hex(Sha.Finish(), 12), "ba7816bf8f01");
}

}  // namespace
