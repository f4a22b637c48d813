// The archive on a real PostgreSQL server: one throwaway cluster for the program, a database of
// its own for each test, a local SQLite archive beside it, and the store's sync between them.
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ArchiveFixture.h"
#include "HeldRecords.h"
#include "PgCluster.h"
#include "store/Audit.h"
#include "store/Sync.h"

namespace {

std::unique_ptr<PgCluster> cluster;
std::string clusterError;

class Server : public Archive {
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
        Archive::SetUp();
        db_name_ = "t";
        for (const char c : std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
            if (std::isalnum(static_cast<unsigned char>(c))) db_name_ += static_cast<char>(std::tolower(c));
        std::string error;
        url_ = cluster->database(db_name_, error);
        ASSERT_EQ(error, "");
    }
    void TearDown() override {
        closeServer();
        if (cluster) cluster->start(clusterError);   // a test that stopped it leaves it running
        Archive::TearDown();
    }

    bool initServer() {
        std::string error;
        const bool ok = openServer(url_, true, error);
        closeServer();
        EXPECT_EQ(error, "");
        return ok;
    }
    std::string onServer(const std::string &sql) { return cluster->psql(db_name_, sql); }
    void download(const std::string &id, int records, int seed = 0) {
        HeldLogger logger;
        logger.id = id;
        logger.seed = seed;
        holdRecords(logger, records);
        ASSERT_NE(archiveRecords({}).outcome, ArchiveOutcome::Failed);
    }

    std::string db_name_;
    std::string url_;
};

TEST_F(Server, InitServerMakesTheSchemaOnAnEmptyDatabaseAndMigratesAnOlderOne) {
    ASSERT_TRUE(initServer());
    EXPECT_EQ(onServer("SELECT version FROM schema_version"), std::to_string(archiveSchemaVersion()));
    // the migrations after the first undone by hand: an archive of the first version
    onServer(
        "DROP TABLE clock_offsets; DROP TABLE archive_identity; DROP INDEX recordings_origin;"
        "ALTER TABLE recordings DROP COLUMN archive, DROP COLUMN site, DROP COLUMN origin;"
        "ALTER TABLE audit DROP CONSTRAINT audit_pkey, DROP COLUMN archive, DROP COLUMN site;"
        "ALTER TABLE audit ADD PRIMARY KEY (sequence); UPDATE schema_version SET version = 1");
    std::string error;
    EXPECT_FALSE(openServer(url_, false, error));
    EXPECT_NE(error.find("older schema"), std::string::npos) << error;
    ASSERT_TRUE(initServer());
    EXPECT_EQ(onServer("SELECT version FROM schema_version"), std::to_string(archiveSchemaVersion()));
    download("L1", 50);
    EXPECT_EQ(syncArchive(url_).outcome, SyncOutcome::Done);
    // once more: nothing to do
    ASSERT_TRUE(initServer());
}

TEST_F(Server, AServerNotSetUpOrHoldingSomethingElseIsRefused) {
    download("L1", 10);
    SyncResult result = syncArchive(url_);
    EXPECT_EQ(result.outcome, SyncOutcome::Unreachable);
    EXPECT_NE(result.error.find("init-server"), std::string::npos) << result.error;
    onServer("CREATE TABLE other (x INTEGER)");
    std::string error;
    EXPECT_FALSE(openServer(url_, true, error));
    EXPECT_NE(error.find("no Tavix archive"), std::string::npos) << error;
    EXPECT_FALSE(openServer("postgresql://tavix:secret@127.0.0.1/x", true, error));
    EXPECT_NE(error.find(".pgpass"), std::string::npos) << error;
}

TEST_F(Server, ADownloadIsSyncedOnceAndAnExtensionReplacesTheServersCopy) {
    ASSERT_TRUE(initServer());
    download("L1", 100);
    SyncResult result = syncArchive(url_);
    ASSERT_EQ(result.outcome, SyncOutcome::Done) << result.error;
    EXPECT_EQ(result.recordingsPushed, 1);
    EXPECT_EQ(onServer("SELECT COUNT(*), SUM(records) FROM recordings"), "1|100");
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM readings"), "100");
    EXPECT_EQ(onServer("SELECT site, archive FROM recordings"), archiveSiteName() + "|" + archiveIdentifier());
    const std::string entries = onServer("SELECT COUNT(*) FROM audit");
    EXPECT_EQ(entries, std::to_string(auditHead().sequence));

    const SyncResult again = syncArchive(url_);
    ASSERT_EQ(again.outcome, SyncOutcome::Done) << again.error;
    EXPECT_EQ(again.recordingsPushed, 0);
    EXPECT_EQ(again.entriesPushed, 0);
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM readings"), "100");
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM audit"), entries);

    download("L1", 130);   // the same logger read again: the recording extended locally
    ASSERT_EQ(syncArchive(url_).outcome, SyncOutcome::Done);
    EXPECT_EQ(onServer("SELECT COUNT(*), SUM(records) FROM recordings"), "1|130");
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM readings"), "130");
    EXPECT_EQ(onServer("SELECT MAX(sequence) FROM audit"), std::to_string(auditHead().sequence));
}

TEST_F(Server, DownloadsGoOnWhileTheServerIsDownAndTheNextSyncCompletes) {
    ASSERT_TRUE(initServer());
    download("L1", 20);
    ASSERT_EQ(syncArchive(url_).outcome, SyncOutcome::Done);
    cluster->stop();
    download("L2", 20);
    download("L3", 20);
    EXPECT_EQ(recordings().size(), 3u);
    const SyncResult down = syncArchive(url_);
    EXPECT_EQ(down.outcome, SyncOutcome::Unreachable);
    EXPECT_NE(down.error.find("cannot be reached"), std::string::npos) << down.error;
    ASSERT_TRUE(cluster->start(clusterError)) << clusterError;
    const SyncResult up = syncArchive(url_);
    ASSERT_EQ(up.outcome, SyncOutcome::Done) << up.error;
    EXPECT_EQ(up.recordingsPushed, 2);
    EXPECT_EQ(onServer("SELECT COUNT(*), COUNT(DISTINCT origin) FROM recordings"), "3|3");
}

TEST_F(Server, AServerKilledInTheMiddleOfAPushLeavesWholeRowsAndTheNextPushCompletes) {
    ASSERT_TRUE(initServer());
    constexpr int kRecordings = 40;
    closeArchive();
    ASSERT_EQ(
        programs::run({STORE_WRITER, db_.string(), "fill", "K", std::to_string(kRecordings), "1440"}, dir_).status, 0);
    const pid_t pusher =
        programs::spawn({STORE_WRITER, db_.string(), "sync", url_, "desk"}, dir_ / "sync.out", dir_ / "sync.err");
    ASSERT_GT(pusher, 0);
    ASSERT_TRUE(programs::waitUntil([&] { return onServer("SELECT COUNT(*) > 0 FROM recordings") == "t"; }, 60000));
    cluster->stop("immediate");
    EXPECT_NE(programs::waitForExit(pusher), 0) << programs::readFile(dir_ / "sync.out");
    ASSERT_TRUE(cluster->start(clusterError)) << clusterError;
    const std::string partial = onServer("SELECT COUNT(*) FROM recordings");
    EXPECT_LT(std::stoi(partial), kRecordings) << "the push ended before the server was stopped";
    // every recording on the server is whole
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM recordings r WHERE records <> "
                       "(SELECT COUNT(*) FROM readings g WHERE g.recording = r.id)"),
              "0");
    const programs::Outcome next = programs::run({STORE_WRITER, db_.string(), "sync", url_, "desk"}, dir_);
    ASSERT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_EQ(
        onServer("SELECT COUNT(*), COUNT(DISTINCT origin), SUM(records) FROM recordings"),
        std::to_string(kRecordings) + "|" + std::to_string(kRecordings) + "|" + std::to_string(kRecordings * 1440));
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM readings"), std::to_string(kRecordings * 1440));
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM audit"), std::to_string(kRecordings));
}

TEST_F(Server, TwoSyncsOfOneArchiveAtOnceBothEndWellAndPushEverythingOnce) {
    ASSERT_TRUE(initServer());
    closeArchive();
    ASSERT_EQ(programs::run({STORE_WRITER, db_.string(), "fill", "desk", "20", "1440"}, dir_).status, 0);
    std::vector<pid_t> syncs;
    for (const char *name : {"one", "two"})
        syncs.push_back(programs::spawn({STORE_WRITER, db_.string(), "sync", url_, "desk"},
                                        dir_ / (std::string(name) + ".out"), dir_ / (std::string(name) + ".err")));
    for (std::size_t k = 0; k < syncs.size(); ++k)
        EXPECT_EQ(programs::waitForExit(syncs[k]), 0) << programs::readFile(dir_ / (k == 0 ? "one.out" : "two.out"));
    EXPECT_EQ(onServer("SELECT COUNT(*), COUNT(DISTINCT origin) FROM recordings"), "20|20");
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM readings"), std::to_string(20 * 1440));
    EXPECT_EQ(onServer("SELECT COUNT(*), MAX(sequence) FROM audit"), "20|20");
}

TEST_F(Server, APushAfterALocalEntryWasEditedIsRefusedNamingTheEntry) {
    ASSERT_TRUE(initServer());
    download("L1", 10);
    download("L2", 10);
    download("L3", 10);
    ASSERT_EQ(syncArchive(url_).outcome, SyncOutcome::Done);
    closeArchive();
    // entry 2 rewritten, its hash and every later link recomputed would still differ from the
    // server's copy; a plain edit is enough to show it
    EXPECT_EQ(shell(db_, "UPDATE audit SET details = 'nothing' WHERE sequence = 2"), "");
    std::string error;
    ASSERT_TRUE(openArchive(db_.string(), error)) << error;
    download("L4", 10);
    const SyncResult result = syncArchive(url_);
    EXPECT_EQ(result.outcome, SyncOutcome::ChainRefused);
    EXPECT_EQ(result.agreed, 1);
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM recordings"), "3");   // nothing of the push went in
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM audit"), "3");
}

TEST_F(Server, ALoggerIdentifierWithQuotesAndSemicolonsRoundTrips) {
    ASSERT_TRUE(initServer());
    const std::string id = "a'b\";c;--";   // as long as a logger's identifier may be
    download(id, 10);
    ASSERT_EQ(syncArchive(url_).outcome, SyncOutcome::Done);
    std::vector<FleetLogger> fleet;
    std::string error;
    ASSERT_TRUE(listFleet(url_, fleet, error)) << error;
    ASSERT_EQ(fleet.size(), 1u);
    EXPECT_EQ(fleet[0].loggerId, id);
    EXPECT_EQ(recordings().at(0).loggerId, id);
    EXPECT_EQ(fleet[0].records, 10);
    EXPECT_EQ(fleet[0].site, archiveSiteName());
}

}   // namespace

namespace {

int environmentNumber(const char *name, int fallback) {
    const char *text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Several sites pushing at once, each from an archive of its own in a process of its own. The
// load run keeps modest numbers; the benchmark run sets TAVIX_SYNC_SITES=8 and
// TAVIX_SYNC_RECORDINGS=100 (bench/RESULTS.md).
TEST_F(Server, DISABLED_SitesPushingAtOnceLoseAndDuplicateNothing) {
    ASSERT_TRUE(initServer());
    const int sites = environmentNumber("TAVIX_SYNC_SITES", 4);
    const int count = environmentNumber("TAVIX_SYNC_RECORDINGS", 10);
    constexpr int kRecords = 1440;
    closeArchive();
    for (int s = 1; s <= sites; ++s) {
        const std::string archive = (dir_ / ("site" + std::to_string(s) + ".db")).string();
        const programs::Outcome filled = programs::run({STORE_WRITER, archive, "fill", "S" + std::to_string(s) + "-",
                                                        std::to_string(count), std::to_string(kRecords)},
                                                       dir_);
        ASSERT_EQ(filled.status, 0) << filled.err;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> pushers;
    for (int s = 1; s <= sites; ++s) {
        const std::string name = "site" + std::to_string(s);
        pushers.push_back(programs::spawn({STORE_WRITER, (dir_ / (name + ".db")).string(), "sync", url_, name},
                                          dir_ / (name + ".out"), dir_ / (name + ".err")));
    }
    for (std::size_t k = 0; k < pushers.size(); ++k)
        EXPECT_EQ(programs::waitForExit(pushers[k]), 0)
            << programs::readFile(dir_ / ("site" + std::to_string(k + 1) + ".out"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d sites x %d recordings of %d records pushed in %.1f s\n", sites, count, kRecords, seconds);
    const std::string total = std::to_string(sites * count);
    EXPECT_EQ(onServer("SELECT COUNT(*), COUNT(DISTINCT (archive, origin)), COUNT(DISTINCT site) FROM recordings"),
              total + "|" + total + "|" + std::to_string(sites));
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM readings"), std::to_string(sites * count * kRecords));
    // every archive's chain on the server: numbered 1..n without a gap, each entry linked to the one before
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM audit a LEFT JOIN audit b ON b.archive = a.archive "
                       "AND b.sequence = a.sequence - 1 WHERE (a.sequence = 1 AND a.previous_hash <> '') "
                       "OR (a.sequence > 1 AND (b.hash IS NULL OR b.hash <> a.previous_hash))"),
              "0");
    EXPECT_EQ(onServer("SELECT COUNT(*) FROM audit"), total);
    std::vector<FleetLogger> fleet;
    std::string error;
    ASSERT_TRUE(listFleet(url_, fleet, error)) << error;
    EXPECT_EQ(fleet.size(), static_cast<std::size_t>(sites * count));
}

}   // namespace
