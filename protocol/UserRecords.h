// Account records of the web service: sign-up, sign-in, password reset, profile data, the push id
// and the removal of an account's data.
#pragma once

#include <string>

#include "protocol/WebEnvelope.h"

namespace coinpath {

// Declares the request and result bodies of the account routes, each mapping JSON keys to members
// through its static Fields(). Sign-up and sign-in answer with the user_id that the profile,
// push-id and deletion requests then carry to name the account. Routes with nothing to return put
// an EmptyResult inside WebResponse, which keeps the Result key, while the deletion reply is a
// WebStatus and has no Result at all.
struct CreateUserRequest {
  std::string playfab_id;
  std::string name;
  std::string email;
  std::string password;
  std::string language;
  std::string version;
  static constexpr auto Fields() {
    return std::tuple{Field("playfab_id", &CreateUserRequest::playfab_id), Field("name", &CreateUserRequest::name),
                      Field("email", &CreateUserRequest::email), Field("password", &CreateUserRequest::password),
                      Field("language", &CreateUserRequest::language), Field("version", &CreateUserRequest::version)};
  }
};

// The session token is not a member here or in LoginResult: it travels in the answer's
// Session-Token header.
struct CreateUserResult {
  int32_t user_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &CreateUserResult::user_id)}; }
};
using CreateUserResponse = WebResponse<CreateUserResult>;

struct LoginRequest {
  std::string email;
  std::string password;
  static constexpr auto Fields() {
    return std::tuple{Field("email", &LoginRequest::email), Field("password", &LoginRequest::password)};
  }
};

struct LoginResult {
  int32_t user_id = 0;
  std::string name;
  static constexpr auto Fields() {
    return std::tuple{Field("user_id", &LoginResult::user_id), Field("name", &LoginResult::name)};
  }
};
using LoginResponse = WebResponse<LoginResult>;

// Names the account by e-mail instead of user_id, so it can be filled in before any sign-in.
struct ResetPasswordRequest {
  std::string email;
  static constexpr auto Fields() { return std::tuple{Field("email", &ResetPasswordRequest::email)}; }
};
using ResetPasswordResult = EmptyResult;
using ResetPasswordResponse = WebResponse<ResetPasswordResult>;

struct UserDataRequest {
  int32_t user_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &UserDataRequest::user_id)}; }
};

// The name comes in two parts here, while sign-up takes and sign-in returns a single name, so the
// two forms are not interchangeable.
struct UserDataResult {
  std::string first_name;
  std::string last_name;
  std::string image;
  static constexpr auto Fields() {
    return std::tuple{Field("first_name", &UserDataResult::first_name), Field("last_name", &UserDataResult::last_name),
                      Field("image", &UserDataResult::image)};
  }
};
using UserDataResponse = WebResponse<UserDataResult>;

struct UpdateOneSignalIDRequest {
  int32_t user_id = 0;
  std::string onesignal_user;
  static constexpr auto Fields() {
    return std::tuple{Field("user_id", &UpdateOneSignalIDRequest::user_id),
                      Field("onesignal_user", &UpdateOneSignalIDRequest::onesignal_user)};
  }
};
using UpdateOneSignalIDResult = EmptyResult;
using UpdateOneSignalIDResponse = WebResponse<UpdateOneSignalIDResult>;

// Code written for WebResponse cannot read Result from this reply; success shows in Status alone.
struct DeleteDataRequest {
  int32_t user_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &DeleteDataRequest::user_id)}; }
};
using DeleteDataResponse = WebStatus;

}  // namespace coinpath
