// The preferences window: the five preferences of "localORM.ini" chosen in a dialog and
// written back into the file, which keeps its order, its other keys and its comments.
#include "local/PreferencesWindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "ini/inifile.h"
#include "local/Local.h"
#include "local/Texts.h"
#include "local/Trail.h"
#include "panels/Controls.h"
#include "runtime/ui.h"

namespace {

// The sections and keys of the preferences file the window writes.
const char kGeneral[] = "General";
const char kLimits[] = "TableProcess";
const char kLanguageKey[] = "Language File";
const char kDateKey[] = "Date Format";
const char kUnitKey[] = "Default Unit";
const char kHighKey[] = "defaultHigh";
const char kLowKey[] = "defaultLow";
const char kArchiveKey[] = "Archive";
const char kServerKey[] = "Archive Server";
const char kSiteKey[] = "Site Name";

// The date orders as the file names them, by their number (0 month-day-year is any other text).
const char *const kDateFormats[] = {"M-D-Y", "D-M-Y", "Y-M-D"};

// The largest language file name the preferences record holds (languageFile).
constexpr std::size_t kMaxLanguageFile = sizeof languageFile - 1;

// Limits of the two alarm fields.
constexpr double kLimitRange = 1000.0;
constexpr int kLimitDecimals = 1;

struct StoreDeleter {
    void operator()(IniStore *ini) const { Ini_Dispose(ini); }
};
using Store = std::unique_ptr<IniStore, StoreDeleter>;

bool sameText(const char *a, const char *b) { return CompareStrings(a, 0, b, 0, 0) == 0; }

// The value of a key of the store, "" when missing.
std::string value(IniHandle ini, const char *section, const char *key) {
    const char *v = nullptr;
    Ini_GetPointerToRawString(ini, section, key, &v);
    return v ? v : "";
}

// The preferences the file holds now; what it lacks stays as the start-up read it.
struct Choices {
    std::string language = languageFile;
    int dateFormat = sLocal.dateFormat;
    int englishUnit = sLocal.englishUnit;
    double high = sLocal.defaultHigh, low = sLocal.defaultLow;
    int archive = sLocal.archive;
    std::string server = sLocal.archiveServer;
    std::string site = sLocal.siteName;
};

Choices currentChoices() {
    Choices c;
    Store ini(Ini_New(0));
    if (!ini || Ini_ReadFromFile(ini.get(), localPath) != 0) return c;
    if (const std::string f = value(ini.get(), kGeneral, kLanguageKey); !f.empty()) c.language = f;
    if (const std::string d = value(ini.get(), kGeneral, kDateKey); !d.empty())
        c.dateFormat = sameText(d.c_str(), "Y-M-D") ? 2 : sameText(d.c_str(), "D-M-Y") ? 1 : 0;
    if (const std::string u = value(ini.get(), kGeneral, kUnitKey); !u.empty())
        c.englishUnit = sameText(u.c_str(), "ENGLISH") ? 1 : 0;
    Ini_GetDouble(ini.get(), kLimits, kHighKey, &c.high);
    Ini_GetDouble(ini.get(), kLimits, kLowKey, &c.low);
    if (const std::string a = value(ini.get(), kGeneral, kArchiveKey); !a.empty())
        c.archive = sameText(a.c_str(), "OFF") ? 0 : 1;
    c.server = value(ini.get(), kGeneral, kServerKey);
    c.site = value(ini.get(), kGeneral, kSiteKey);
    return c;
}

// A number as the file keeps it: the shortest text that reads back, '.' whatever the locale.
std::string numberText(double v) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

void fillWindow(int panel) {
    const Choices c = currentChoices();
    char dir[260] = "";
    GetProjectDir(dir, sizeof dir);
    preferenceLanguages = findLanguageFiles(dir);
    ClearListCtrl(panel, PREFERENCES_LANGUAGE);
    int chosen = 0;
    for (std::size_t i = 0; i < preferenceLanguages.size(); ++i) {
        InsertListItem(panel, PREFERENCES_LANGUAGE, -1, preferenceLanguages[i].name.c_str(), static_cast<int>(i));
        if (sameText(preferenceLanguages[i].file.c_str(), c.language.c_str())) chosen = static_cast<int>(i);
    }
    SetCtrlVal(panel, PREFERENCES_LANGUAGE, chosen);
    SetCtrlVal(panel, PREFERENCES_DATE_FORMAT, c.dateFormat);
    SetCtrlVal(panel, PREFERENCES_UNIT, c.englishUnit);
    SetCtrlVal(panel, PREFERENCES_HIGH, c.high);
    SetCtrlVal(panel, PREFERENCES_LOW, c.low);
    SetCtrlVal(panel, PREFERENCES_ARCHIVE, c.archive);
    SetCtrlVal(panel, PREFERENCES_SERVER, c.server.c_str());
    SetCtrlVal(panel, PREFERENCES_SITE, c.site.c_str());
}

// Whether a server address carries a password (postgresql://user:password@host/...), which
// belongs into ~/.pgpass or a service file, never into the preferences file.
bool holdsPassword(const std::string &url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::size_t end = url.find_first_of("/?", scheme + 3);
    const std::string authority =
        url.substr(scheme + 3, end == std::string::npos ? std::string::npos : end - scheme - 3);
    const std::size_t at = authority.rfind('@');
    return at != std::string::npos && authority.substr(0, at).find(':') != std::string::npos;
}

// Each preference the user changed goes into the archive's trail: its key, old -> new.
void auditChanges(const Choices &before, const Choices &after) {
    const auto note = [](const char *key, const std::string &old, const std::string &now) {
        if (old != now) noteInTrail("preferences", std::string(key) + ": " + old + " -> " + now);
    };
    const auto onOff = [](int on) { return std::string(on ? "ON" : "OFF"); };
    const auto date = [](int order) { return std::string(kDateFormats[order >= 0 && order <= 2 ? order : 0]); };
    const auto unit = [](int english) { return std::string(english ? "ENGLISH" : "METRIC"); };
    note(kLanguageKey, before.language, after.language);
    note(kDateKey, date(before.dateFormat), date(after.dateFormat));
    note(kUnitKey, unit(before.englishUnit), unit(after.englishUnit));
    note(kHighKey, numberText(before.high), numberText(after.high));
    note(kLowKey, numberText(before.low), numberText(after.low));
    note(kArchiveKey, onOff(before.archive), onOff(after.archive));
    note(kServerKey, before.server, after.server);
    note(kSiteKey, before.site, after.site);
}

void closeWindow(int panel) {
    DiscardPanel(panel);
    if (panel == idPreferences) idPreferences = 0;
}

}   // namespace

std::vector<LanguageChoice> findLanguageFiles(const char *dir) {
    std::vector<LanguageChoice> found;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(dir, error)) {
        const std::filesystem::path &path = entry.path();
        const std::string file = path.filename().string();
        std::string extension = path.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (extension != ".ini" || file.size() > kMaxLanguageFile || !entry.is_regular_file(error)) continue;
        Store ini(Ini_New(0));
        if (!ini || Ini_ReadFromFile(ini.get(), path.string().c_str()) != 0) continue;
        if (!Ini_SectionExists(ini.get(), "MainWindow")) continue;
        std::string name = value(ini.get(), "Others", "LanguageName");
        if (name.empty()) name = path.stem().string();
        found.push_back({file, name});
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.file < b.file; });
    return found;
}

int writePreferences(const char *path, const char *language, int dateFormat, int englishUnit, double high, double low,
                     int archive, const char *server, const char *site) {
    Store ini(Ini_New(0));
    if (!ini) return INI_ERR_NO_MEMORY;
    // a file that exists but cannot be read is never replaced by the five keys alone
    std::error_code error;
    if (Ini_ReadFromFile(ini.get(), path) != 0 && std::filesystem::exists(path, error)) return INI_ERR_ACCESS;
    const int date = dateFormat >= 0 && dateFormat <= 2 ? dateFormat : 0;
    const int puts[] = {
        Ini_PutString(ini.get(), kGeneral, kLanguageKey, language),
        Ini_PutString(ini.get(), kGeneral, kDateKey, kDateFormats[date]),
        Ini_PutString(ini.get(), kGeneral, kUnitKey, englishUnit ? "ENGLISH" : "METRIC"),
        Ini_PutString(ini.get(), kLimits, kHighKey, numberText(high).c_str()),
        Ini_PutString(ini.get(), kLimits, kLowKey, numberText(low).c_str()),
        Ini_PutString(ini.get(), kGeneral, kArchiveKey, archive ? "ON" : "OFF"),
        // an empty server or site name is written only over a key the file has
        server != nullptr && (*server != '\0' || !value(ini.get(), kGeneral, kServerKey).empty())
            ? Ini_PutString(ini.get(), kGeneral, kServerKey, server)
            : 0,
        site != nullptr && (*site != '\0' || !value(ini.get(), kGeneral, kSiteKey).empty())
            ? Ini_PutString(ini.get(), kGeneral, kSiteKey, site)
            : 0,
    };
    for (int r : puts) {
        if (r < 0) return r;
    }
    // the store goes to a temporary file renamed over the target: the old file stays on failure
    return Ini_WriteToFile(ini.get(), path);
}

// The language across the window; the date format and the unit, then the two limits, side by
// side; the note; OK and Cancel at the bottom right.
int buildPreferences(int p) {
    InstallPanelCallback(p, pPreferencesCallBack, nullptr);
    int failed = 0;
    const auto ctrl = [&](CtrlKind kind, int id, const char *caption, int width, int height, int row, int column,
                          int columnSpan) {
        if (NewCtrl(p, kind, id, caption, 0, 0, width, height) < 0 ||
            PlaceCtrl(p, id, 0, row, column, 1, columnSpan) < 0)
            failed = 1;
    };
    ctrl(CTRL_RING, PREFERENCES_LANGUAGE, "Language", 300, 26, 0, 0, 4);
    ctrl(CTRL_RING, PREFERENCES_DATE_FORMAT, "Date format", 140, 26, 1, 0, 2);
    for (int i = 0; i < 3; ++i) InsertListItem(p, PREFERENCES_DATE_FORMAT, -1, kDateFormats[i], i);
    ctrl(CTRL_RING, PREFERENCES_UNIT, "Default unit", 140, 26, 1, 2, 2);
    InsertListItem(p, PREFERENCES_UNIT, -1, "°C", 0);
    InsertListItem(p, PREFERENCES_UNIT, -1, "°F", 1);
    for (int id : {PREFERENCES_HIGH, PREFERENCES_LOW}) {
        const bool high = id == PREFERENCES_HIGH;
        ctrl(CTRL_NUMERIC_REAL, id, high ? "Default high limit" : "Default low limit", 140, 26, 2, high ? 0 : 2, 2);
        SetCtrlAttribute(p, id, ATTR_MIN_VALUE, -kLimitRange);
        SetCtrlAttribute(p, id, ATTR_MAX_VALUE, kLimitRange);
        SetCtrlAttribute(p, id, ATTR_PRECISION, kLimitDecimals);
    }
    ctrl(CTRL_BINARY_SWITCH, PREFERENCES_ARCHIVE, "Archive of downloads", 140, 26, 3, 0, 2);
    SetCtrlAttribute(p, PREFERENCES_ARCHIVE, ATTR_OFF_TEXT, "Off");
    SetCtrlAttribute(p, PREFERENCES_ARCHIVE, ATTR_ON_TEXT, "On");
    ctrl(CTRL_STRING, PREFERENCES_SERVER, "Archive server (postgresql://user@host/database)", 300, 26, 4, 0, 4);
    SetCtrlAttribute(p, PREFERENCES_SERVER, ATTR_MAX_ENTRY_LENGTH, static_cast<int>(sizeof sLocal.archiveServer) - 1);
    ctrl(CTRL_STRING, PREFERENCES_SITE, "Site name (empty: the host name)", 140, 26, 5, 0, 2);
    SetCtrlAttribute(p, PREFERENCES_SITE, ATTR_MAX_ENTRY_LENGTH, static_cast<int>(sizeof sLocal.siteName) - 1);
    ctrl(CTRL_TEXT_MSG, PREFERENCES_NOTE, "", 300, 24, 6, 0, 4);
    SetCtrlVal(p, PREFERENCES_NOTE, "The preferences take effect at the next start.");
    ctrl(CTRL_COMMAND_BUTTON, PREFERENCES_OK, "OK", 90, 30, 8, 2, 1);
    ctrl(CTRL_COMMAND_BUTTON, PREFERENCES_CANCEL, "Cancel", 90, 30, 8, 3, 1);
    // the room the window gains goes to the fields and below the note
    SetGridStretch(p, 0, VAL_GRID_COLUMN, 1, 1);
    SetGridStretch(p, 0, VAL_GRID_ROW, 7, 1);
    if (failed) return -1;
    InstallCtrlCallback(p, PREFERENCES_OK, cPreferencesOkCallBack, nullptr);
    InstallCtrlCallback(p, PREFERENCES_CANCEL, cPreferencesCancelCallBack, nullptr);
    return 0;
}

// ---------------------------------------------------------------- callbacks

int cPreferencesCallBack(int, int, int event, void *, int, int) {
    if (event != EVENT_COMMIT) return 0;
    if (idPreferences > 0) closeWindow(idPreferences);
    idPreferences = LoadPanel(0, PREFERENCES);
    if (idPreferences < 0) {
        idPreferences = 0;
        return -1;
    }
    fillWindow(idPreferences);
    localPreferencesWindow();
    DisplayPanel(idPreferences);
    return 0;
}

int cPreferencesOkCallBack(int panel, int, int event, void *, int, int) {
    if (event != EVENT_COMMIT) return 0;
    int language = 0, dateFormat = 0, englishUnit = 0, archive = 1;
    double high = 0.0, low = 0.0;
    GetCtrlVal(panel, PREFERENCES_ARCHIVE, &archive);
    GetCtrlVal(panel, PREFERENCES_LANGUAGE, &language);
    GetCtrlVal(panel, PREFERENCES_DATE_FORMAT, &dateFormat);
    GetCtrlVal(panel, PREFERENCES_UNIT, &englishUnit);
    GetCtrlVal(panel, PREFERENCES_HIGH, &high);
    GetCtrlVal(panel, PREFERENCES_LOW, &low);
    char server[sizeof sLocal.archiveServer] = "", site[sizeof sLocal.siteName] = "";
    GetCtrlVal(panel, PREFERENCES_SERVER, server);
    GetCtrlVal(panel, PREFERENCES_SITE, site);
    if (holdsPassword(server)) {
        MessagePopup(prefsTitle, prefsServerPassword);
        return 0;
    }
    if (low >= high) {
        // a low limit at or above the high one leaves no band between them; the window stays
        MessagePopup(prefsTitle, prefsLimitsOrder);
        return 0;
    }
    // without a language file to offer, the file's choice stays
    const std::string file = language >= 0 && static_cast<std::size_t>(language) < preferenceLanguages.size()
                                 ? preferenceLanguages[static_cast<std::size_t>(language)].file
                                 : currentChoices().language;
    const Choices before = currentChoices();
    if (writePreferences(localPath, file.c_str(), dateFormat, englishUnit, high, low, archive, server, site) < 0) {
        // the window stays for another try; the file is as it was
        const std::string text = std::string(prefsNotWritten) + " " + localPath;
        MessagePopup(prefsTitle, text.c_str());
        return 0;
    }
    auditChanges(before, Choices{file, dateFormat, englishUnit, high, low, archive ? 1 : 0, server, site});
    MessagePopup(prefsTitle, prefsSaved);
    closeWindow(panel);
    return 0;
}

int cPreferencesCancelCallBack(int panel, int, int event, void *, int, int) {
    if (event == EVENT_COMMIT) closeWindow(panel);
    return 0;
}

int pPreferencesCallBack(int panel, int event, void *, int, int) {
    if (event == EVENT_CLOSE) closeWindow(panel);
    return 0;
}
