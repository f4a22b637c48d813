// The preferences window: opened from the communication-settings window, it writes the five
// preferences into "localORM.ini" (keeping the file's other keys and comments), and the next
// start uses them; a file that cannot be written gives a message and stays as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CaseName.h"
#include "LinkFixture.h"
#include "Programs.h"
#include "ini/inifile.h"
#include "local/Local.h"
#include "local/PreferencesWindow.h"
#include "model/Clock.h"
#include "runtime/inspect.h"

namespace {

namespace fs = std::filesystem;

struct StoreDeleter {
    void operator()(IniStore *ini) const { Ini_Dispose(ini); }
};
using Store = std::unique_ptr<IniStore, StoreDeleter>;

using programs::readFile;

class Preferences : public LinkProgram {
protected:
    // The shipped files, the preferences with a comment and a key of the user's own.
    void SetUp() override {
        LinkProgram::SetUp();
        resetPreferencesWindow();
        for (const char *f : {"English.ini", "German.ini"})
            fs::copy_file(fs::path(TAVIX_SOURCE_DIR) / "resources" / f, dir_ / f);
        std::string prefs = readFile(fs::path(TAVIX_SOURCE_DIR) / "resources" / "localORM.ini");
        const std::string general = "[General]\n";
        prefs.insert(prefs.find(general) + general.size(), "; my own note\nMy Key = mine\n");
        std::ofstream(dir_ / "localORM.ini", std::ios::binary) << prefs;
        // a text file that is no language file is not offered
        std::ofstream(dir_ / "notes.ini") << "[Other]\nx = 1\n";
        startProgram();
    }
    void TearDown() override {
        resetPreferencesWindow();
        LinkProgram::TearDown();
    }

    // The user opens the communication settings, then the preferences.
    static void openPreferences() {
        ASSERT_EQ(rt::FireCtrlEvent(idMonitor, MONITOR_MENU8, EVENT_COMMIT), 0);
        ASSERT_GT(idSetting, 0);
        ASSERT_EQ(rt::FireCtrlEvent(idSetting, SETTING_PREFERENCES, EVENT_COMMIT), 0);
        ASSERT_GT(idPreferences, 0);
        ASSERT_TRUE(rt::PanelVisible(idPreferences));
    }
    static int languageIndex(const std::string &file) {
        for (std::size_t i = 0; i < preferenceLanguages.size(); ++i)
            if (preferenceLanguages[i].file == file) return static_cast<int>(i);
        return -1;
    }
    static std::string value(IniHandle ini, const char *section, const char *key) {
        const char *v = nullptr;
        Ini_GetPointerToRawString(ini, section, key, &v);
        return v ? v : "<missing>";
    }
};

TEST_F(Preferences, OkWritesTheFiveChoicesAndTheNextStartUsesThem) {
    openPreferences();
    // the language files of the folder, each by its own name
    ASSERT_EQ(preferenceLanguages.size(), 2u);
    EXPECT_EQ(preferenceLanguages[0].name, "English");
    EXPECT_EQ(preferenceLanguages[1].name, "Deutsch");
    int language = -1, dateFormat = -1;
    GetCtrlVal(idPreferences, PREFERENCES_LANGUAGE, &language);
    GetCtrlVal(idPreferences, PREFERENCES_DATE_FORMAT, &dateFormat);
    EXPECT_EQ(language, languageIndex("English.ini")) << "the window opens with the file's choices";
    EXPECT_EQ(dateFormat, 2);

    SetCtrlVal(idPreferences, PREFERENCES_LANGUAGE, languageIndex("German.ini"));
    SetCtrlVal(idPreferences, PREFERENCES_DATE_FORMAT, 1);
    SetCtrlVal(idPreferences, PREFERENCES_UNIT, 1);
    SetCtrlVal(idPreferences, PREFERENCES_HIGH, 42.5);
    SetCtrlVal(idPreferences, PREFERENCES_LOW, -5.0);
    rt::FireCtrlEvent(idPreferences, PREFERENCES_OK, EVENT_COMMIT);
    EXPECT_EQ(agent_.count("message", "next start"), 1);
    EXPECT_EQ(idPreferences, 0);
    EXPECT_EQ(sLocal.dateFormat, 2) << "the preferences in use change only at the next start";

    // the file holds the five choices, the user's key and comment, the shipped comments
    Store ini(Ini_New(0));
    ASSERT_EQ(Ini_ReadFromFile(ini.get(), (dir_ / "localORM.ini").c_str()), 0);
    EXPECT_EQ(value(ini.get(), "General", "Language File"), "German.ini");
    EXPECT_EQ(value(ini.get(), "General", "Date Format"), "D-M-Y");
    EXPECT_EQ(value(ini.get(), "General", "Default Unit"), "ENGLISH");
    EXPECT_EQ(value(ini.get(), "TableProcess", "defaultHigh"), "42.5");
    EXPECT_EQ(value(ini.get(), "TableProcess", "defaultLow"), "-5");
    EXPECT_EQ(value(ini.get(), "General", "My Key"), "mine");
    EXPECT_EQ(value(ini.get(), "General", "File Save Path"), "~/Documents/Tavix");
    EXPECT_EQ(value(ini.get(), "General", "Archive"), "ON");
    EXPECT_EQ(Ini_NumberOfItems(ini.get(), "General"), 7);
    EXPECT_EQ(Ini_NumberOfItems(ini.get(), "TableProcess"), 2);
    const std::string text = readFile(dir_ / "localORM.ini");
    EXPECT_NE(text.find("; my own note"), std::string::npos);
    EXPECT_EQ(text.rfind("; Tavix preferences.", 0), 0u) << text;
    EXPECT_NE(text.find("; Default high and low alarm limits"), std::string::npos);

    // the next start: German window texts, day-month-year dates, the new defaults
    tavixStop();
    startProgram();
    EXPECT_STREQ(languageFile, "German.ini");
    EXPECT_EQ(sLocal.englishUnit, 1);
    EXPECT_DOUBLE_EQ(sLocal.defaultHigh, 42.5);
    EXPECT_DOUBLE_EQ(sLocal.defaultLow, -5.0);
    EXPECT_STREQ(dateStr(), "10-12-2026");
    ASSERT_EQ(rt::FireCtrlEvent(idMonitor, MONITOR_MENU8, EVENT_COMMIT), 0);
    char title[256] = "";
    GetPanelAttribute(idSetting, ATTR_TITLE, title, sizeof title);
    EXPECT_STREQ(title, "Schnittstelle");
}

TEST_F(Preferences, TheServerAndTheSiteNameAreWrittenAndAServerWithAPasswordIsRefused) {
    openPreferences();
    SetCtrlVal(idPreferences, PREFERENCES_SERVER, "postgresql://qa:secret@db.example/tavix");
    rt::FireCtrlEvent(idPreferences, PREFERENCES_OK, EVENT_COMMIT);
    EXPECT_EQ(agent_.count("message", "~/.pgpass"), 1);
    EXPECT_GT(idPreferences, 0) << "the window stays for another address";

    SetCtrlVal(idPreferences, PREFERENCES_SERVER, "postgresql://qa@db.example/tavix?sslmode=require");
    SetCtrlVal(idPreferences, PREFERENCES_SITE, "Dock 3");
    rt::FireCtrlEvent(idPreferences, PREFERENCES_OK, EVENT_COMMIT);
    EXPECT_EQ(idPreferences, 0);
    tavixStop();
    startProgram();
    EXPECT_STREQ(sLocal.archiveServer, "postgresql://qa@db.example/tavix?sslmode=require");
    EXPECT_STREQ(sLocal.siteName, "Dock 3");
}

TEST_F(Preferences, CancelWritesNothing) {
    const std::string before = readFile(dir_ / "localORM.ini");
    openPreferences();
    SetCtrlVal(idPreferences, PREFERENCES_DATE_FORMAT, 0);
    rt::FireCtrlEvent(idPreferences, PREFERENCES_CANCEL, EVENT_COMMIT);
    EXPECT_EQ(idPreferences, 0);
    EXPECT_EQ(readFile(dir_ / "localORM.ini"), before);
}

// Limits the window refuses (the low limit is not below the high one): the window stays with
// a message and the file is untouched.
struct Limits {
    const char *name;
    double high;
    double low;
};
const Limits kRefusedLimits[] = {{"equal", 20.0, 20.0}, {"low above high", 10.0, 30.5}};

class PreferencesRefusedLimits : public Preferences, public ::testing::WithParamInterface<Limits> {};

TEST_P(PreferencesRefusedLimits, KeepTheWindowAndTheFile) {
    const std::string before = readFile(dir_ / "localORM.ini");
    openPreferences();
    SetCtrlVal(idPreferences, PREFERENCES_HIGH, GetParam().high);
    SetCtrlVal(idPreferences, PREFERENCES_LOW, GetParam().low);
    rt::FireCtrlEvent(idPreferences, PREFERENCES_OK, EVENT_COMMIT);
    EXPECT_EQ(agent_.count("message", "must be below"), 1);
    EXPECT_GT(idPreferences, 0);
    EXPECT_EQ(readFile(dir_ / "localORM.ini"), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesRefusedLimits, ::testing::ValuesIn(kRefusedLimits),
                         [](const auto &info) { return caseName(info.param.name); });

// Ways the preferences file cannot be written (the tests may run as root, so no read-only
// file): the window stays, the message names the file, nothing changes.
struct Unwritable {
    const char *name;
    bool isFolder;   // localORM.ini is a folder; else the file's folder is missing
};
const Unwritable kUnwritable[] = {{"the file is a folder", true}, {"its folder is missing", false}};

class PreferencesUnwritable : public Preferences, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PreferencesUnwritable, GivesTheMessageAndChangesNothing) {
    const fs::path target = GetParam().isFolder ? dir_ / "localORM.ini" : dir_ / "gone" / "localORM.ini";
    const std::string before = readFile(dir_ / "localORM.ini");
    if (GetParam().isFolder) {
        fs::remove(target);
        fs::create_directory(target);
        std::ofstream(target / "inside.txt") << "kept";
    }
    saveString(target.c_str(), localPath);
    openPreferences();
    SetCtrlVal(idPreferences, PREFERENCES_DATE_FORMAT, 1);
    rt::FireCtrlEvent(idPreferences, PREFERENCES_OK, EVENT_COMMIT);
    EXPECT_EQ(agent_.count("message", "cannot be written"), 1);
    EXPECT_EQ(agent_.count("message", target.string()), 1);
    EXPECT_GT(idPreferences, 0) << "the window stays for another try";
    if (GetParam().isFolder) {
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_EQ(readFile(target / "inside.txt"), "kept");
    } else {
        EXPECT_FALSE(fs::exists(target.parent_path()));
        EXPECT_EQ(readFile(dir_ / "localORM.ini"), before);
    }
    for (const auto &entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find("ini$$"), std::string::npos) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesUnwritable, ::testing::ValuesIn(kUnwritable),
                         [](const auto &info) { return caseName(info.param.name); });

// A modal pop-up holds back the window behind it, also against a press through the
// accessibility interface: OK pressed again while its own message is open does nothing, and
// the window that the first OK discards goes only once that OK's callback has returned (it
// used to go under it: free(): invalid pointer).
TEST_F(Preferences, OkPressedAgainUnderItsOwnMessageIsHeldBack) {
    openPreferences();
    QPointer<QAbstractButton> ok = qobject_cast<QAbstractButton *>(rt::CtrlWidget(idPreferences, PREFERENCES_OK));
    ASSERT_FALSE(ok.isNull());
    rt::SetUserAgent(nullptr);   // the real pop-ups, each running its own event loop
    int boxes = 0;
    QObject answering;   // ends the answers with the test
    std::function<void()> answer = [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box.isNull()) return;
        ++boxes;
        if (boxes == 1 && !ok.isNull()) {
            QTimer::singleShot(0, &answering, answer);   // a second message would be answered too
            ok->click();
        }
        if (!box.isNull()) box->done(QMessageBox::Ok);
    };
    QTimer::singleShot(0, &answering, answer);
    ok->click();
    rt::SetUserAgent(&agent_);

    EXPECT_EQ(boxes, 1) << "the second press reached no callback";
    EXPECT_EQ(idPreferences, 0) << "the first OK closed the window";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ok.isNull()) << "and its window is gone after the callback";
}

}   // namespace
