// The saved record: seat records, account link, sound settings, statistics, friends and seat
// choices. Field order is the key order of the save file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/Enums.h"

namespace coinpath {

// One seat record: 0 the user, 1 to 3 the family players, 4 to 6 the computer players.
struct Player {
  std::string playerName;
  int32_t characterColorId = 0;
  std::array<int32_t, 10> partsIds{};  // per CharacterPart: 0 body, 1 eyes, 2 mouth; the rest stay 0
  std::string playerAvatar;            // a picture reference that is never set; written empty
  int32_t voiceProfile = 0;
  int32_t spriteIndex = 0;             // number of the seat's avatar picture file
  static constexpr auto Fields() {
    return std::tuple{Field("playerName", &Player::playerName), Field("characterColorId", &Player::characterColorId),
                      Field("partsIds", &Player::partsIds), Field("playerAvatar", &Player::playerAvatar),
                      Field("voiceProfile", &Player::voiceProfile), Field("spriteIndex", &Player::spriteIndex)};
  }
};

struct PhotonFriend {
  std::string userID;
  std::string nickName;
  static constexpr auto Fields() {
    return std::tuple{Field("userID", &PhotonFriend::userID), Field("nickName", &PhotonFriend::nickName)};
  }
};

struct GameData {
  int32_t saveVersion = 0;
  std::vector<Player> players;
  std::string language;
  Gender gender = Gender::Male;
  std::string playerName;
  std::string profileName;
  std::string profileImageURL;
  bool firstSetup = false;
  bool playMusic = true;
  bool playSFX = true;
  std::string email;
  std::string password;  // never read or written: passwords are not kept on the device
  std::string username;
  std::string region;
  std::string countryCode;
  int32_t userID = 0;
  float musicLevel = 0.8f;
  float sfxLevel = 0.8f;
  bool onlineAccountReady = false;
  int32_t winningScore = 0;
  int32_t regionValue = 0;
  int32_t totPlayedTraining = 0;
  int32_t wonTraining = 0;
  int32_t wonOnlilne = 0;
  int32_t totScoreTraining = 0;
  int32_t totScoreOnline = 0;
  std::vector<int32_t> totBadgesWon;  // five counters; empty in old files until first read
  std::vector<PhotonFriend> photonFriends;
  std::vector<bool> botsNumber{true, true, true, true};
  std::vector<bool> familyNumber{true, true, true, true};

  static constexpr auto Fields() {
    return std::tuple{
        Field("saveVersion", &GameData::saveVersion), Field("players", &GameData::players),
        Field("language", &GameData::language), Field("gender", &GameData::gender),
        Field("playerName", &GameData::playerName), Field("profileName", &GameData::profileName),
        Field("profileImageURL", &GameData::profileImageURL), Field("firstSetup", &GameData::firstSetup),
        Field("playMusic", &GameData::playMusic), Field("playSFX", &GameData::playSFX),
        Field("email", &GameData::email), Field("password", &GameData::password),
        Field("username", &GameData::username), Field("region", &GameData::region),
        Field("countryCode", &GameData::countryCode), Field("userID", &GameData::userID),
        Field("musicLevel", &GameData::musicLevel), Field("sfxLevel", &GameData::sfxLevel),
        Field("onlineAccountReady", &GameData::onlineAccountReady), Field("winningScore", &GameData::winningScore),
        Field("regionValue", &GameData::regionValue), Field("totPlayedTraining", &GameData::totPlayedTraining),
        Field("wonTraining", &GameData::wonTraining), Field("wonOnlilne", &GameData::wonOnlilne),
        Field("totScoreTraining", &GameData::totScoreTraining), Field("totScoreOnline", &GameData::totScoreOnline),
        Field("totBadgesWon", &GameData::totBadgesWon), Field("photonFriends", &GameData::photonFriends),
        Field("botsNumber", &GameData::botsNumber), Field("familyNumber", &GameData::familyNumber)};
  }
};

}  // namespace coinpath
