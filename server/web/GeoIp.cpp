// libGeoIP, loaded with dlopen.
#include "GeoIp.h"

#include <dlfcn.h>

#include <filesystem>

namespace coinpath::web {

// Maps client addresses to country codes through a libGeoIP found at run time. Open checks the
// database file, loads the library, resolves its three functions and opens the database; a failure
// undoes what came before, gives a reason if one is wanted and returns null. The finished object
// owns both handles, and CountryOf calls the resolved lookup function under a mutex, one caller at
// a time.
std::unique_ptr<GeoIp> GeoIp::Open(const std::string& databaseFile, std::string* why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(databaseFile, ec)) {
    if (why) *why = "no GeoIP database at " + databaseFile;
    return nullptr;
  }
  void* library = dlopen("libGeoIP.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    if (why) *why = "libGeoIP is not installed";
    return nullptr;
  }
  using OpenFn = void* (*)(const char*, int);
  auto open = reinterpret_cast<OpenFn>(dlsym(library, "GeoIP_open"));
  auto lookup = reinterpret_cast<const char* (*)(void*, const char*)>(dlsym(library, "GeoIP_country_code_by_addr"));
  auto close = reinterpret_cast<void (*)(void*)>(dlsym(library, "GeoIP_delete"));
  if (!open || !lookup || !close) {
    if (why) *why = "libGeoIP lacks the functions it should have";
    dlclose(library);
    return nullptr;
  }
  constexpr int kMemoryCache = 1;  // GEOIP_MEMORY_CACHE: read the whole file once
  void* db = open(databaseFile.c_str(), kMemoryCache);
  if (!db) {
    if (why) *why = "no GeoIP database at " + databaseFile;
    dlclose(library);
    return nullptr;
  }
  std::unique_ptr<GeoIp> geo(new GeoIp());
  geo->library_ = library;
  geo->db_ = db;
  geo->lookup_ = lookup;
  geo->close_ = close;
  return geo;
}

GeoIp::~GeoIp() {
  // The database closes first, because close_ points into the library that dlclose may unmap.
  if (db_) close_(db_);
  if (library_) dlclose(library_);
}

std::optional<std::string> GeoIp::CountryOf(const std::string& address) {
  std::lock_guard lock(mutex_);
  const char* code = lookup_(db_, address.c_str());
  // Null, or a code that is not two characters long, becomes no country.
  if (!code || std::string(code).size() != 2) return std::nullopt;
  return std::string(code);
}

}  // namespace coinpath::web
