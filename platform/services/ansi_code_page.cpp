// The ANSI code page is fixed for the run, as on the platform: the setting when it names a
// code page, else the code set of the locale the environment chooses.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string>

#include "ansi_code_page_setting.h"
#include "code_pages.h"
#include "setting_source.h"
#include "testing/text.h"

namespace platform::services {
namespace {

constexpr UINT utf8CodePage = CP_UTF8;
constexpr UINT westernCodePage = 1252;

std::atomic<UINT> forcedCodePage{0};

// A numbered code page that can be converted; CP_ACP and its kin would name this one again.
bool isConvertibleNumber(UINT codePage) { return codePage > CP_THREAD_ACP && resolveCodePage(codePage) != 0; }

// The first of the locale variables that is set decides, as in the C library.
std::string localeName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// "zh_TW.Big5@euro" -> "big5": lower case, no '-' or '_'.
std::string codeSetOf(const std::string& locale) {
  const size_t dot = locale.find('.');
  if (dot == std::string::npos) return "";
  std::string codeSet = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
  codeSet.erase(std::remove_if(codeSet.begin(), codeSet.end(), [](char c) { return c == '-' || c == '_'; }),
                codeSet.end());
  std::transform(codeSet.begin(), codeSet.end(), codeSet.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return codeSet;
}

UINT codePageOfLocale(const std::string& locale) {
  struct CodeSet {
    const char* name;
    UINT codePage;
  };
  static const CodeSet codeSets[] = {
      {"utf8", utf8CodePage}, {"big5", 950}, {"gbk", 936}, {"gb2312", 936}, {"sjis", 932}, {"euckr", 949},
  };
  const std::string codeSet = codeSetOf(locale);
  for (const CodeSet& known : codeSets) {
    if (codeSet == known.name) return known.codePage;
  }
  // "cp1251" and the like name their code page.
  if (codeSet.size() > 2 && codeSet.compare(0, 2, "cp") == 0 &&
      std::all_of(codeSet.begin() + 2, codeSet.end(), [](unsigned char c) { return std::isdigit(c); })) {
    const UINT codePage = static_cast<UINT>(std::strtoul(codeSet.c_str() + 2, nullptr, 10));
    if (isConvertibleNumber(codePage)) return codePage;
  }
  return westernCodePage;
}

// The set code page, 0 when it names none; digits only, as the platform numbers them.
UINT codePageOfSetting(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  char* end = nullptr;
  const unsigned long number = std::strtoul(text.c_str(), &end, 10);
  const UINT codePage = static_cast<UINT>(number);
  return *end == '\0' && codePage == number && isConvertibleNumber(codePage) ? codePage : 0;
}

UINT codePageOfEnvironment() {
  const std::string forced = settings::processSettings().chosen(settings::Setting::AnsiCodePage).value;
  if (const UINT codePage = codePageOfSetting(forced)) return codePage;
  return codePageOfLocale(localeName());
}

}  // namespace

bool checkAnsiCodePage(const std::string& value, std::string& why) {
  if (codePageOfSetting(value) != 0) return true;
  why = "not a code page that converts here";
  return false;
}

UINT ansiCodePage() {
  if (const UINT forced = forcedCodePage.load()) return forced;
  static const UINT fromEnvironment = codePageOfEnvironment();
  return fromEnvironment;
}

void decideAnsiCodePage() { ansiCodePage(); }

}  // namespace platform::services

namespace platform::testing {

AnsiCodePageOverride::AnsiCodePageOverride(UINT codePage) : previous(services::forcedCodePage.exchange(codePage)) {}

AnsiCodePageOverride::~AnsiCodePageOverride() { services::forcedCodePage = previous; }

}  // namespace platform::testing
