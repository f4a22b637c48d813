// tavix-cli and the server archive end to end: a throwaway PostgreSQL cluster, two sites each
// with its own program folder, archive and simulated logger, the sync a download starts in the
// background, the fleet, a server that is down, and a trail edited behind the program's back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PgCluster.h"
#include "Programs.h"
#include "TestFolder.h"

namespace {

namespace fs = std::filesystem;
using programs::Outcome;

std::unique_ptr<PgCluster> cluster;
std::string clusterError;

class ServerCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (PgCluster::binaries().empty()) return;
        cluster = std::make_unique<PgCluster>();
        if (!cluster->create(clusterError)) cluster.reset();
    }
    static void TearDownTestSuite() { cluster.reset(); }

    void SetUp() override {
        if (PgCluster::binaries().empty()) GTEST_SKIP() << "the PostgreSQL programs are not installed";
        ASSERT_TRUE(cluster) << clusterError;
        dir_ = makeTestFolder("tavix-server-cli");
        db_ = "c";
        for (const char c : std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
            if (std::isalnum(static_cast<unsigned char>(c))) db_ += static_cast<char>(std::tolower(c));
        std::string error;
        url_ = cluster->database(db_, error);
        ASSERT_EQ(error, "");
        const Outcome init = programs::cli({"--no-archive", "archive", "init-server", url_}, dir_);
        ASSERT_EQ(init.status, 0) << init.out << init.err;
    }
    void TearDown() override {
        if (cluster) cluster->start(clusterError);
        fs::remove_all(dir_);
    }

    // tavix-cli as the PC of a site: its own program folder, the server and the site name given.
    Outcome at(const std::string &site, std::vector<std::string> args) {
        const fs::path app = dir_ / site;
        if (!fs::exists(app)) {
            fs::create_directories(app);
            for (const char *shipped : {"localORM.ini", "English.ini"})
                fs::copy_file(fs::path(programs::binDir()) / shipped, app / shipped);
        }
        args.insert(args.begin(), {"--app-dir", app.string(), "--server", url_, "--site", site});
        return programs::cli(args, dir_);
    }
    std::string onServer(const std::string &sql) { return cluster->psql(db_, sql); }
    bool serverHolds(const std::string &sql, const std::string &answer) {
        return programs::waitUntil([&] { return onServer(sql) == answer; }, 60000);
    }
    static bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

    fs::path dir_;
    std::string db_, url_;
};

TEST_F(ServerCli, DownloadsOfTwoSitesReachTheServerInTheBackgroundAndTheFleetListsThem) {
    const programs::SimProcess a({"--id", "DESK-A1", "--records", "120"}, dir_);
    const programs::SimProcess b({"--id", "DESK-B1", "--records", "80"}, dir_);
    ASSERT_EQ(at("desk-a", {"--device", a.device(), "download", (dir_ / "a.txt").string()}).status, 0);
    ASSERT_EQ(at("desk-b", {"--device", b.device(), "download", (dir_ / "b.txt").string()}).status, 0);
    ASSERT_TRUE(serverHolds("SELECT COUNT(*) FROM recordings", "2")) << onServer("SELECT COUNT(*) FROM recordings");
    // the save came after the download's sync had started: the next sync takes it
    for (const char *site : {"desk-a", "desk-b"}) EXPECT_EQ(at(site, {"archive", "sync"}).status, 0);
    EXPECT_EQ(onServer("SELECT site, COUNT(*) FROM audit GROUP BY site ORDER BY site"), "desk-a|2\ndesk-b|2");
    EXPECT_EQ(onServer("SELECT site, records FROM recordings ORDER BY site"), "desk-a|120\ndesk-b|80");

    const Outcome fleet = at("desk-a", {"fleet"});
    ASSERT_EQ(fleet.status, 0) << fleet.err;
    for (const char *part : {"desk-a ", "DESK-A1", "desk-b ", "DESK-B1", "2 loggers"})
        EXPECT_TRUE(has(fleet.out, part)) << part << "\n" << fleet.out;

    const Outcome again = at("desk-a", {"archive", "sync"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(has(again.out, "0 recordings and 0 audit entries pushed")) << again.out;
}

TEST_F(ServerCli, WhileTheServerIsDownDownloadsGoOnAndTheNextSyncPushesThem) {
    const programs::SimProcess logger({"--id", "DOWN-1", "--records", "60"}, dir_);
    cluster->stop();
    const Outcome download = at("desk", {"--device", logger.device(), "download", (dir_ / "d.txt").string()});
    EXPECT_EQ(download.status, 0) << download.err;
    EXPECT_TRUE(has(download.out, "archived as recording 1")) << download.out;
    const Outcome down = at("desk", {"archive", "sync"});
    EXPECT_EQ(down.status, 14);
    EXPECT_TRUE(has(down.err, "cannot be reached")) << down.err;
    EXPECT_TRUE(has(down.err, "the next sync pushes it")) << down.err;
    ASSERT_TRUE(cluster->start(clusterError)) << clusterError;
    const Outcome up = at("desk", {"archive", "sync"});
    EXPECT_EQ(up.status, 0) << up.err;
    EXPECT_EQ(onServer("SELECT COUNT(*), SUM(records) FROM recordings"), "1|60");
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM audit"), "2");
}

TEST_F(ServerCli, APushAfterTheLocalTrailWasEditedIsRefusedNamingTheEntry) {
    const programs::SimProcess logger({"--id", "EDIT-1", "--records", "30"}, dir_);
    ASSERT_EQ(at("desk", {"--device", logger.device(), "download", (dir_ / "e.txt").string()}).status, 0);
    ASSERT_EQ(at("desk", {"archive", "sync"}).status, 0);
    ASSERT_TRUE(serverHolds("SELECT COUNT(*) FROM audit", "2"));
    const Outcome edit = programs::run({"/usr/bin/sqlite3", (dir_ / "desk" / "TavixArchive.db").string(),
                                        "UPDATE audit SET details = 'nothing happened' WHERE sequence = 2"},
                                       dir_);
    ASSERT_EQ(edit.status, 0) << edit.err;
    const Outcome refused = at("desk", {"archive", "sync"});
    EXPECT_EQ(refused.status, 12);
    EXPECT_TRUE(has(refused.err, "the local audit trail was changed after entry 1")) << refused.err;
}

TEST_F(ServerCli, AServerUrlWithAPasswordIsRefused) {
    const Outcome refused =
        programs::cli({"--no-archive", "archive", "init-server", "postgresql://tavix:secret@127.0.0.1/x"}, dir_);
    EXPECT_EQ(refused.status, 14);
    EXPECT_TRUE(has(refused.err, "~/.pgpass")) << refused.err;
}

}   // namespace
