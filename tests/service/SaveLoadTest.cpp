// The save file: new records, the round trip, old and damaged files, seat look-ups and pictures.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "TestApp.h"
#include "platform/Files.h"
#include "service/SaveLoad.h"

namespace coinpath {
namespace {

using test::TestApp;

// Directory and file name are joined as plain strings, so any separator between them has to be
// part of one of the two.
std::string SaveFile(TestApp& t) { return t.dir().string() + SaveLoad::kSaveFile; }

// Puts a hand-written record where Load looks for it. Scramble undoes itself when given the same
// codeword, so scrambling the plain JSON once gives what Load turns back into that JSON; this lets
// a test leave keys out or choose odd values.
void WritePlainSave(TestApp& t, const std::string& json) {
  Files::WriteAtomic(SaveFile(t), SaveLoad::Scramble(json, build::kSaveCodeword));
}

// The two Load calls take different paths. The first finds nothing, builds seven records and
// writes them; the second reads that file, which is why loaded() changes only then.
TEST(SaveFile, WithNoFileLoadStartsTheDefaultRecordAndWritesIt) {
  TestApp t;
  auto s = t.Enter();
  SaveLoad::Load();
  EXPECT_FALSE(SaveLoad::loaded());  // only a read file counts as loaded
  EXPECT_TRUE(Files::Exists(SaveFile(t)));
  const GameData& d = SaveLoad::gameData();
  ASSERT_EQ(d.players.size(), 7u);
  EXPECT_EQ(d.players[1].playerName, "Player 2");
  EXPECT_EQ(d.players[6].playerName, "Bot 3");
  EXPECT_EQ(d.players[6].spriteIndex, 6);
  EXPECT_EQ(d.players[5].partsIds[1], 29);
  EXPECT_LT(d.players[0].partsIds[0], 13);
  EXPECT_TRUE(d.playMusic && d.playSFX);
  EXPECT_FLOAT_EQ(d.musicLevel, 0.8f);
  EXPECT_EQ(d.botsNumber, std::vector<bool>(4, true));
  EXPECT_EQ(d.familyNumber, std::vector<bool>(4, true));
  SaveLoad::Load();
  EXPECT_TRUE(SaveLoad::loaded());
}

// The first app's scope closes with the inner block, before the second app enters on the same
// folder, so the values checked at the end can only have come from the file. The first app object
// itself stays alive, since its folder is still in use.
TEST(SaveFile, ARecordWithArabicNamesSurvivesTheRoundTripAndTheFileIsScrambled) {
  TestApp t;
  {
    auto s = t.Enter();
    SaveLoad::Load();
    SaveLoad::gameData().players[0].playerName = "ليلى Lina";
    SaveLoad::gameData().username = "عمار";
    SaveLoad::gameData().sfxLevel = 0.3f;
    SaveLoad::gameData().photonFriends.push_back({"u-17", "سارة"});
    SaveLoad::Save();
  }
  auto raw = Files::ReadAll(SaveFile(t));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->find("playerName"), std::string::npos);  // not readable as plain JSON
  EXPECT_EQ(raw->find("\xEF\xBB\xBF"), std::string::npos);  // no byte-order mark
  std::string plain = SaveLoad::Scramble(*raw, build::kSaveCodeword);
  // Searching backwards from position 0 is a starts-with test. It fixes the key order at the head
  // of the file and shows that Arabic is stored as plain UTF-8, not as escapes; on failure the
  // first 80 bytes are printed.
  EXPECT_EQ(plain.rfind("{\"saveVersion\":0,\"players\":[{\"playerName\":\"ليلى Lina\"", 0), 0u) << plain.substr(0, 80);

  TestApp again(3, t.dir());
  auto s = again.Enter();
  SaveLoad::Load();
  EXPECT_TRUE(SaveLoad::loaded());
  EXPECT_EQ(SaveLoad::gameData().players[0].playerName, "ليلى Lina");
  EXPECT_EQ(SaveLoad::gameData().username, "عمار");
  EXPECT_FLOAT_EQ(SaveLoad::gameData().sfxLevel, 0.3f);
  EXPECT_TRUE(SaveLoad::HasFriend("u-17"));
  EXPECT_FALSE(SaveLoad::HasFriend("u-18"));
}

TEST(SaveFile, ScramblingTwiceGivesTheTextBack) {
  // One function both writes and reads the file, so it must be its own inverse for any bytes,
  // among them multi-byte characters and control codes.
  for (std::string text : {"", "{\"a\":1}", "أحمد and Aisha 🙂 \x01\x7f", "0123456789abcdefghij"})
    EXPECT_EQ(SaveLoad::Scramble(SaveLoad::Scramble(text, build::kSaveCodeword), build::kSaveCodeword), text);
}

// Only the first family entry is false, and the bot list [true,false,false,true] would be usable
// by itself, yet both come back as four trues. The user name "x" survives, so the rest of the
// record is not reset with them.
TEST(SaveFile, AFamilyChoiceStartingWithFalseResetsBothSeatChoices) {
  TestApp t;
  auto s = t.Enter();
  WritePlainSave(t, R"({"players":[],"botsNumber":[true,false,false,true],"familyNumber":[false,true,true,true],"username":"x"})");
  SaveLoad::Load();
  EXPECT_EQ(SaveLoad::gameData().botsNumber, std::vector<bool>(4, true));
  EXPECT_EQ(SaveLoad::gameData().familyNumber, std::vector<bool>(4, true));
  EXPECT_EQ(SaveLoad::gameData().username, "x");
  EXPECT_FALSE(SaveLoad::gameData().playMusic);  // missing keys keep their empty values
  // The file holds no players and no badge data, and the totals still have five entries, so
  // callers can index them without a size check.
  EXPECT_EQ(SaveLoad::TotBadgesWon(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

// The samples are written as they stand. The first two are not scrambled at all, and the third is
// a good record scrambled with a different codeword, so none of them gives a usable record when
// read with the build's own.
TEST(SaveFile, ADamagedFileIsKeptAsideAndANewRecordStarted) {
  for (std::string damage : {std::string("not json at all"), std::string("{\"players\":5}"),
                             SaveLoad::Scramble("{\"saveVersion\":0}", "another-codeword")}) {
    TestApp t;
    auto s = t.Enter();
    Files::WriteAtomic(SaveFile(t), damage);
    SaveLoad::Load();
    EXPECT_TRUE(t->Log().Contains("Save file refused"));
    EXPECT_TRUE(t->Log().Contains("was kept as"));
    EXPECT_EQ(SaveLoad::gameData().players.size(), 7u);
    // Exactly one copy must be left, with the same bytes as the refused file. Only the start of
    // its name is compared, because the rest is not fixed here.
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(t.dir()))
      if (e.path().filename().string().rfind("gameData.json.damaged-", 0) == 0) {
        ++kept;
        EXPECT_EQ(Files::ReadAll(e.path()).value(), damage);
      }
    EXPECT_EQ(kept, 1);
    SaveLoad::Load();  // the new record reads back
    EXPECT_TRUE(SaveLoad::loaded());
  }
}

TEST(SeatRecords, TrainingSeatsMapToTheComputerPlayersAndOldSavesGetThem) {
  TestApp t;
  auto s = t.Enter();
  SaveLoad::Load();
  // In training, seats 1 to 3 are moved up by three records: seat 1 reads players[4], "Bot 1".
  // Seat 0 is the user's record in either mode, and in a family match seat 1 is simply players[1].
  SaveLoad::currPlayMode() = PlayMode::Training;
  EXPECT_EQ(SaveLoad::GetPlayer(1)->playerName, "Bot 1");
  EXPECT_EQ(SaveLoad::GetPlayer(0), &SaveLoad::gameData().players[0]);
  SaveLoad::currPlayMode() = PlayMode::Family;
  EXPECT_EQ(SaveLoad::GetPlayer(1)->playerName, "Player 2");
  // A seat beyond the list gives null and a log line instead of an exception, so callers have to
  // test the pointer.
  EXPECT_EQ(SaveLoad::GetPlayer(9), nullptr);
  EXPECT_TRUE(t->Log().Contains("Player[9] doesn't exist. Total = 7"));

  SaveLoad::gameData().players.resize(4);  // a save from before the computer players had records
  SaveLoad::currPlayMode() = PlayMode::Training;
  // Seat 2 needs record 5, which the cut to four removed. GetPlayer adds all the missing computer
  // records, not just the one asked for, so the list is back at seven.
  Player* bot = SaveLoad::GetPlayer(2);
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->playerName, "Bot 2");
  EXPECT_EQ(SaveLoad::gameData().players.size(), 7u);
}

// Picture files are named after spriteIndex, so that number stays with its place in the list while
// name, parts and colour change over.
TEST(SeatRecords, SwitchingPlayersExchangesLooksButKeepsEachPictureNumber) {
  TestApp t;
  auto s = t.Enter();
  SaveLoad::Load();
  SaveLoad::currPlayMode() = PlayMode::Family;
  SaveLoad::SwitchPlayers(1, 2);
  const auto& p = SaveLoad::gameData().players;
  EXPECT_EQ(p[1].playerName, "Player 3");
  EXPECT_EQ(p[2].playerName, "Player 2");
  EXPECT_EQ(p[1].partsIds[0], 6);
  EXPECT_EQ(p[1].characterColorId, 2);
  EXPECT_EQ(p[1].spriteIndex, 1);
  EXPECT_EQ(p[2].spriteIndex, 2);
}

TEST(SeatPictures, AvatarFilesAreFoundByPictureNumberAndSentAsBase64) {
  TestApp t;
  auto s = t.Enter();
  SaveLoad::Load();
  EXPECT_FALSE(SaveLoad::GetPlayerSprite(0).has_value());
  EXPECT_FALSE(SaveLoad::GetPlayerAvatarByteArray().has_value());
  Image img;
  img.width = img.height = 64;
  img.rgba.assign(64 * 64 * 4, 200);
  ASSERT_TRUE(Images::SavePng(t.dir().string() + "/PlayerAvatar0.png", img));
  ASSERT_TRUE(Images::SavePng(t.dir().string() + "/PlayerAvatar5.png", img));
  auto sprite = SaveLoad::GetPlayerSprite(0);
  ASSERT_TRUE(sprite.has_value());
  // The stored picture is 64 pixels wide and the sprite 512, so the look-up scales the picture and
  // does not hand out the file's own size.
  EXPECT_EQ(sprite->image->width, 512);
  EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.0f}));
  SaveLoad::currPlayMode() = PlayMode::Training;
  EXPECT_TRUE(SaveLoad::GetPlayerSprite(2).has_value());  // seat 2 is Bot 2, picture number 5
  // Seat 1 is Bot 1 with picture number 4, for which no file was written, so the result is empty.
  EXPECT_FALSE(SaveLoad::GetPlayerSprite(1).has_value());
  auto b64 = SaveLoad::GetPlayerAvatarByteArray();
  ASSERT_TRUE(b64.has_value());
  // The text decodes to the exact bytes of the user's PNG file, not to the enlarged sprite, and it
  // is seat 0's picture even in training.
  EXPECT_EQ(Files::Base64Decode(*b64), Files::ReadAll(t.dir().string() + "/PlayerAvatar0.png"));
  SaveLoad::DeleteSaveFile();
  EXPECT_FALSE(Files::Exists(t.dir().string() + "/PlayerAvatar0.png"));
  EXPECT_TRUE(Files::Exists(t.dir().string() + "/PlayerAvatar5.png"));  // only seats 0 to 3 go
  // Despite the method's name, a save file is present after the call.
  EXPECT_TRUE(Files::Exists(SaveFile(t)));
}

}  // namespace
}  // namespace coinpath
