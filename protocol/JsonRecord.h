// Flat JSON records without macros: a record lists its fields once, in declaration order,
//   static constexpr auto Fields() { return std::tuple{Field("userID", &Me::userID), ...}; }
// and gets writing (keys in that order) and reading (missing keys keep their value, unknown keys
// are ignored, wrong types are reported with the field's path) for free.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace coinpath {

using Json = nlohmann::ordered_json;

template <class C, class M>
struct FieldRef {
  const char* name;
  M C::*member;
};
template <class C, class M>
constexpr FieldRef<C, M> Field(const char* name, M C::*member) {
  return {name, member};
}

template <class T>
concept JsonRecord = requires { T::Fields(); };

struct JsonError;
// A type can take over its own JSON form by providing, next to it (found by argument lookup):
//   Json JsonWrite(const T&);  bool JsonRead(const Json&, T&, JsonError&, const std::string& path);
template <class T>
concept JsonHooked = requires(const T& c, T& m, const Json& j, JsonError& e, const std::string& p) {
  { JsonWrite(c) } -> std::same_as<Json>;
  { JsonRead(j, m, e, p) } -> std::same_as<bool>;
};

// --- writing -------------------------------------------------------------------------------------

template <class T> Json ToJson(const T& value);

namespace json_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// A float is written with its shortest exact decimal form (0.8, not 0.800000011920929).
inline double ShortestFloat(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(buf, nullptr);
}
}  // namespace json_detail

template <class T>
Json ToJson(const T& value) {
  using namespace json_detail;
  if constexpr (JsonHooked<T>) {
    return JsonWrite(value);
  } else if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(ShortestFloat(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
    Json arr = Json::array();
    for (bool item : value) arr.push_back(item);
    return arr;
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    Json arr = Json::array();
    for (const auto& item : value) arr.push_back(ToJson(item));
    return arr;
  } else if constexpr (IsOptional<T>::value) {
    return value ? ToJson(*value) : Json(nullptr);
  } else if constexpr (IsStringMap<T>::value) {
    Json obj = Json::object();
    for (const auto& [k, v] : value) obj[k] = ToJson(v);
    return obj;
  } else if constexpr (JsonRecord<T>) {
    Json obj = Json::object();
    std::apply([&](const auto&... f) { ((obj[f.name] = ToJson(value.*(f.member))), ...); }, T::Fields());
    return obj;
  } else {
    static_assert(sizeof(T) == 0, "type cannot be written as JSON");
  }
}

template <class T>
std::string ToJsonText(const T& value) {
  return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- reading -------------------------------------------------------------------------------------

// Why a text or value was refused: the path of the field and the reason.
struct JsonError {
  std::string path;
  std::string reason;
  std::string Describe() const { return path.empty() ? reason : path + ": " + reason; }
};

template <class T> bool FromJson(const Json& j, T& out, JsonError& error, const std::string& path = "");

namespace json_detail {
inline std::string TypeName(const Json& j) { return j.type_name(); }
inline bool Fail(JsonError& e, const std::string& path, std::string reason) {
  e.path = path;
  e.reason = std::move(reason);
  return false;
}
template <class I>
bool ReadInteger(const Json& j, I& out, JsonError& e, const std::string& path) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return Fail(e, path, "number out of range");
      out = static_cast<I>(v);
      return true;
    }
    auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
      return Fail(e, path, "number out of range");
    out = static_cast<I>(v);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (d != static_cast<double>(static_cast<int64_t>(d))) return Fail(e, path, "expected a whole number");
    if (d < static_cast<double>(std::numeric_limits<I>::min()) || d > static_cast<double>(std::numeric_limits<I>::max()))
      return Fail(e, path, "number out of range");
    out = static_cast<I>(d);
    return true;
  }
  return Fail(e, path, "expected a number, got " + TypeName(j));
}
}  // namespace json_detail

template <class T>
bool FromJson(const Json& j, T& out, JsonError& error, const std::string& path) {
  using namespace json_detail;
  if constexpr (JsonHooked<T>) {
    return JsonRead(j, out, error, path);
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type v{};
    if (!FromJson(j, v, error, path)) return false;
    out = std::move(v);
    return true;
  } else {
    if (j.is_null()) return true;  // null reads as absent
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail(error, path, "expected true or false, got " + TypeName(j));
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> v{};
      if (!ReadInteger(j, v, error, path)) return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(j, out, error, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return Fail(error, path, "expected a number, got " + TypeName(j));
      out = static_cast<T>(j.get<double>());
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Fail(error, path, "expected a string, got " + TypeName(j));
      out = j.get<std::string>();
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return Fail(error, path, "expected an array, got " + TypeName(j));
      T items;
      items.reserve(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type item{};
        if (!FromJson(j[i], item, error, path + "[" + std::to_string(i) + "]")) return false;
        items.push_back(std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (IsArray<T>::value) {
      if (!j.is_array()) return Fail(error, path, "expected an array, got " + TypeName(j));
      // A shorter array fills the front and leaves the rest; a longer one is cut to size.
      for (size_t i = 0; i < out.size() && i < j.size(); ++i)
        if (!FromJson(j[i], out[i], error, path + "[" + std::to_string(i) + "]")) return false;
      return true;
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) return Fail(error, path, "expected an object, got " + TypeName(j));
      T items;
      for (auto it = j.begin(); it != j.end(); ++it) {
        typename T::mapped_type v{};
        if (!FromJson(it.value(), v, error, path + "." + it.key())) return false;
        items[it.key()] = std::move(v);
      }
      out = std::move(items);
      return true;
    } else if constexpr (JsonRecord<T>) {
      if (!j.is_object()) return Fail(error, path, "expected an object, got " + TypeName(j));
      bool ok = true;
      std::apply(
          [&](const auto&... f) {
            ((ok = ok && (!j.contains(f.name) ||
                          FromJson(j[f.name], out.*(f.member), error, path.empty() ? f.name : path + "." + f.name))),
             ...);
          },
          T::Fields());
      return ok;
    } else {
      static_assert(sizeof(T) == 0, "type cannot be read from JSON");
    }
  }
}

// Parses a text into a record. Text that is not JSON, or a value of the wrong shape, is refused
// with a reason; `out` is only changed on success.
template <class T>
bool FromJsonText(std::string_view text, T& out, JsonError* error = nullptr) {
  JsonError local;
  JsonError& e = error ? *error : local;
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    e = {"", "not valid JSON"};
    return false;
  }
  T value = out;
  if (!FromJson(j, value, e)) return false;
  out = std::move(value);
  return true;
}

// The path of the first key a record declares that `j` lacks (looking into nested records and
// arrays of records), or "" when every key is there. Readers of requests use it to refuse a body
// that leaves fields out, where reading alone would quietly keep their defaults.
template <class T>
std::string FirstMissingKey(const Json& j, const std::string& path = "") {
  using namespace json_detail;
  if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    if (!j.is_array()) return "";
    for (size_t i = 0; i < j.size(); ++i) {
      std::string m = FirstMissingKey<typename T::value_type>(j[i], path + "[" + std::to_string(i) + "]");
      if (!m.empty()) return m;
    }
    return "";
  } else if constexpr (JsonRecord<T> && !JsonHooked<T>) {
    if (!j.is_object()) return "";
    std::string missing;
    std::apply(
        [&](const auto&... f) {
          ((missing.empty() &&
            (missing = !j.contains(f.name)
                           ? (path.empty() ? std::string(f.name) : path + "." + f.name)
                           : FirstMissingKey<std::remove_cvref_t<decltype(std::declval<T&>().*(f.member))>>(
                                 j[f.name], path.empty() ? f.name : path + "." + f.name),
             true)),
           ...);
        },
        T::Fields());
    return missing;
  } else {
    return "";
  }
}

}  // namespace coinpath
