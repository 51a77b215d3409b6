#include "server/database_config.h"
#include "server/options.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace coilrun::server;
using Action = ParsedOptions::Action;

namespace {

ParsedOptions parse(QStringList args) {
    args.prepend(u"coilrun-scored"_s);
    return parseOptions(args);
}

TEST(Options, Defaults) {
    const ParsedOptions p = parse({});
    ASSERT_EQ(p.action, Action::Run);
    EXPECT_EQ(p.options.host, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(p.options.port, 8765);
    EXPECT_TRUE(p.options.dbPath.isEmpty());
    EXPECT_TRUE(p.options.dbUrl.isEmpty());
    EXPECT_EQ(p.options.rateLimit, 30);
    EXPECT_TRUE(p.options.fullSync);
}

TEST(Options, EveryOptionInBothSpellings) {
    const ParsedOptions a = parse(
        {u"--listen"_s, u"0.0.0.0:9000"_s, u"--db"_s, u"/tmp/s.db"_s, u"--rate-limit"_s, u"0"_s});
    ASSERT_EQ(a.action, Action::Run) << a.error.toStdString();
    EXPECT_EQ(a.options.host, QHostAddress(u"0.0.0.0"_s));
    EXPECT_EQ(a.options.port, 9000);
    EXPECT_EQ(a.options.dbPath, u"/tmp/s.db"_s);
    EXPECT_EQ(a.options.rateLimit, 0);
    EXPECT_TRUE(a.options.fullSync);
    EXPECT_FALSE(parse({u"--sync"_s, u"normal"_s}).options.fullSync);
    EXPECT_TRUE(parse({u"--sync=full"_s}).options.fullSync);
    const ParsedOptions b = parse({u"--listen=[::1]:0"_s, u"--db-url=postgresql://h/db"_s});
    ASSERT_EQ(b.action, Action::Run) << b.error.toStdString();
    EXPECT_EQ(b.options.host, QHostAddress(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(b.options.port, 0);
    EXPECT_EQ(b.options.dbUrl, u"postgresql://h/db"_s);
}

TEST(Options, ListenAddressForms) {
    QHostAddress host;
    quint16 port = 0;
    EXPECT_TRUE(parseListenAddress(u"localhost:1"_s, &host, &port));
    EXPECT_EQ(host, QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(parseListenAddress(u"*:8765"_s, &host, &port));
    EXPECT_EQ(host, QHostAddress(QHostAddress::Any));
    EXPECT_EQ(port, 8765);
    for (const QString& bad : {u"8765"_s, u":8765"_s, u"127.0.0.1"_s, u"127.0.0.1:"_s,
                               u"127.0.0.1:65536"_s, u"127.0.0.1:-1"_s, u"127.0.0.1:+80"_s,
                               u"::1:80"_s, u"[127.0.0.1]:80"_s, u"example.org:80"_s})
        EXPECT_FALSE(parseListenAddress(bad, &host, &port)) << bad.toStdString();
}

TEST(Options, MistakesAreErrors) {
    EXPECT_EQ(parse({u"--listen"_s}).action, Action::Error);
    EXPECT_EQ(parse({u"--listen"_s, u"nonsense"_s}).action, Action::Error);
    EXPECT_EQ(parse({u"--port"_s, u"1"_s}).action, Action::Error);
    EXPECT_EQ(parse({u"extra"_s}).action, Action::Error);
    EXPECT_EQ(parse({u"--rate-limit"_s, u"-1"_s}).action, Action::Error);
    EXPECT_EQ(parse({u"--rate-limit"_s, u"many"_s}).action, Action::Error);
    EXPECT_EQ(parse({u"--db"_s, u""_s}).action, Action::Error);
    EXPECT_EQ(parse({u"--sync"_s, u"off"_s}).action, Action::Error);
    const ParsedOptions both = parse({u"--db"_s, u"a"_s, u"--db-url"_s, u"postgresql://h/d"_s});
    EXPECT_EQ(both.action, Action::Error);
    EXPECT_FALSE(both.error.isEmpty());
}

TEST(Options, HelpAndVersion) {
    EXPECT_EQ(parse({u"--help"_s}).action, Action::Help);
    EXPECT_EQ(parse({u"--db"_s, u"x"_s, u"-h"_s}).action, Action::Help);
    EXPECT_EQ(parse({u"--version"_s}).action, Action::Version);
    const QString help = helpText();
    for (const char16_t* option : {u"--listen", u"--db ", u"--db-url", u"--rate-limit", u"--sync",
                                   u"--help", u"--version", u"127.0.0.1:8765", u"PGPASSWORD"})
        EXPECT_TRUE(help.contains(QStringView(option))) << QString::fromUtf16(option).toStdString();
}

TEST(PostgresUrl, FullForm) {
    QString error;
    const auto c = parsePostgresUrl(
        u"postgresql://score%20r:p%40ss@db.example:6543/coilrun?sslmode=require&connect_timeout=5"_s,
        &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->kind, DatabaseConfig::Kind::Postgres);
    EXPECT_EQ(c->user, u"score r"_s);
    EXPECT_EQ(c->password, u"p@ss"_s);
    EXPECT_EQ(c->host, u"db.example"_s);
    EXPECT_EQ(c->port, 6543);
    EXPECT_EQ(c->databaseName, u"coilrun"_s);
    EXPECT_EQ(c->connectOptions, u"sslmode=require;connect_timeout=5"_s);
    EXPECT_FALSE(describe(*c).contains(u"p@ss"_s));
}

TEST(PostgresUrl, LocalSocketForms) {
    QString error;
    const auto a = parsePostgresUrl(u"postgres:///scores?host=/tmp/pg%20sock&port=5433"_s, &error);
    ASSERT_TRUE(a) << error.toStdString();
    EXPECT_EQ(a->host, u"/tmp/pg sock"_s);
    EXPECT_EQ(a->port, 5433);
    EXPECT_TRUE(a->user.isEmpty());
    const auto b = parsePostgresUrl(u"postgresql://coilrun@/scores?host=/run/postgresql"_s, &error);
    ASSERT_TRUE(b) << error.toStdString();
    EXPECT_EQ(b->user, u"coilrun"_s);
    EXPECT_EQ(b->host, u"/run/postgresql"_s);
    EXPECT_EQ(b->databaseName, u"scores"_s);
}

TEST(PostgresUrl, Rejects) {
    QString error;
    for (const QString& bad :
         {u"mysql://h/db"_s, u"postgresql://h"_s, u"postgresql://h/"_s, u"postgresql://h/a/b"_s,
          u"postgresql://h/db?bogus=1"_s, u"postgresql://h/db?port=x"_s,
          u"postgresql://h/db?sslmode=a;b=c"_s, u"not a url"_s}) {
        error.clear();
        EXPECT_FALSE(parsePostgresUrl(bad, &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
    }
}

} // namespace
