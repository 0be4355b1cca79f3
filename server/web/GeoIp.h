// The optional country database: Debian's GeoIP country file, read through libGeoIP when both are
// installed. The library is loaded at run time, so the service starts and answers with its
// default country on a machine that has neither.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace coinpath::web {

class GeoIp {
 public:
  static constexpr const char* kDefaultDatabase = "/usr/share/GeoIP/GeoIP.dat";
  // Null (and a reason) when the library or the database is not there.
  static std::unique_ptr<GeoIp> Open(const std::string& databaseFile, std::string* why);
  ~GeoIp();
  GeoIp(const GeoIp&) = delete;
  GeoIp& operator=(const GeoIp&) = delete;

  // The two-letter code of an IPv4 address the database knows.
  std::optional<std::string> CountryOf(const std::string& address);

 private:
  GeoIp() = default;
  void* library_ = nullptr;
  void* db_ = nullptr;
  const char* (*lookup_)(void*, const char*) = nullptr;
  void (*close_)(void*) = nullptr;
  std::mutex mutex_;
};

}  // namespace coinpath::web
