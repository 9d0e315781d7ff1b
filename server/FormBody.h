#pragma once

#include <map>
#include <string>
#include <string_view>

namespace server {

/// Decodes an application/x-www-form-urlencoded text ("a=1&b=x%20y") into name -> value.
/// '+' is a space; a malformed escape is kept literally. A repeated name keeps its first value.
std::map<std::string, std::string> parseForm(std::string_view text);

/// Percent-decodes one component.
std::string urlDecode(std::string_view text, bool plusIsSpace = true);

}  // namespace server
