// The cancel protocol every kind of work meets in the presenter: a stop
// answers false and stays, and an exit request ends a transfer without a
// report while file work runs to the end of its step.
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"
#include "script/progress_presenter.h"

namespace nb {
namespace {

class ProgressPresenterTest : public test::ActionFixture {
protected:
    // A presenter for `work` whose callback is the global `progress`.
    std::unique_ptr<ProgressPresenter> WithCallback(ProgressWork work) {
        lua_getglobal(L(), "progress");
        auto presenter = std::make_unique<ProgressPresenter>(L(), work, lua_gettop(L()));
        lua_pop(L(), 1);
        return presenter;
    }
    static ProgressReport StatusReport() {
        ProgressReport report;
        report.total = 100;
        report.done = 50;
        report.statusMessageId = "MSG_CONNECTING";
        return report;
    }
};

struct WorkCase {
    ProgressWork work;
    const char* name;
    bool endsOnExitRequest;
};
const WorkCase kWorks[] = {
    {ProgressWork::Download, "Download", true},   {ProgressWork::SizeQuery, "SizeQuery", true},
    {ProgressWork::ServerFile, "ServerFile", true}, {ProgressWork::Copy, "Copy", false},
    {ProgressWork::Install, "Install", false},     {ProgressWork::Delete, "Delete", false},
};

TEST_F(ProgressPresenterTest, AStopAnswersFalseAndStays) {
    ASSERT_EQ(Run("answers = {false, true}\r\ncalls = 0\r\n"
                  "function progress() calls = calls + 1 return answers[calls] end"),
              0);
    for (const WorkCase& c : kWorks) {
        ASSERT_EQ(Run("calls = 0"), 0);
        auto presenter = WithCallback(c.work);
        presenter->OnSource("from", "to");
        EXPECT_FALSE(presenter->Cancelled()) << c.name;
        EXPECT_FALSE(presenter->OnProgress(StatusReport())) << c.name;
        EXPECT_TRUE(presenter->Cancelled()) << c.name;
        EXPECT_EQ(presenter->code, 1027) << c.name;
        // A later "go on" does not take the cancel back.
        EXPECT_FALSE(presenter->OnProgress(StatusReport())) << c.name;
        EXPECT_TRUE(presenter->Cancelled()) << c.name;
        EXPECT_EQ(Global("calls"), "2") << c.name;
    }
}

TEST_F(ProgressPresenterTest, AnExitRequestEndsTransfersWithoutAReport) {
    ASSERT_EQ(Run("calls = 0\r\nfunction progress() calls = calls + 1 return true end"), 0);
    for (const WorkCase& c : kWorks) {
        ASSERT_EQ(Run("calls = 0"), 0);
        auto presenter = WithCallback(c.work);
        session->exitRequested = true;
        const bool goOn = presenter->OnProgress(StatusReport());
        session->exitRequested = false;
        EXPECT_EQ(goOn, !c.endsOnExitRequest) << c.name;
        EXPECT_EQ(presenter->Cancelled(), c.endsOnExitRequest) << c.name;
        EXPECT_EQ(Global("calls"), c.endsOnExitRequest ? "0" : "1") << c.name;
        EXPECT_EQ(presenter->code, 0) << c.name;
    }
}

TEST_F(ProgressPresenterTest, AnExitRequestedByTheCallbackEndsTheTransfer) {
    ASSERT_EQ(Run("function progress() Application.Exit() end"), 0);
    auto presenter = WithCallback(ProgressWork::Download);
    EXPECT_FALSE(presenter->OnProgress(StatusReport()));
    EXPECT_TRUE(presenter->Cancelled());
    session->exitRequested = false;
    session->explicitExit = false;
}

}  // namespace
}  // namespace nb
