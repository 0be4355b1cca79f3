// Where the game finds its services when nothing else is configured: the local web service that
// `./play` starts. Real installations set their own addresses and token (settings of the game,
// flags or environment of the service); these defaults serve a developer's machine only.
#pragma once

namespace coinpath::defaults {

inline constexpr int kWebPort = 8480;
inline constexpr const char* kWebBaseUrl = "http://127.0.0.1:8480/index.php/";
inline constexpr const char* kCountryLookupUrl = "http://127.0.0.1:8480/";
// The country lookup's access token for local use (14 hexadecimal characters).
inline constexpr const char* kCountryToken = "c01a9e5b7d3f42";

}  // namespace coinpath::defaults
