// Single instance with two processes: the second start finds the first through its
// socket, brings it to the front, hands over its files and ends; without a running
// instance a start goes on; a window titled "Automation Override" lets it go on too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/InstanceServer.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/MessageBox.h"

namespace {

int g_activations = 0;
std::vector<std::wstring> g_opened;
CString g_title = L"Veltrix";

bool IsChild() { return std::getenv("VTX_INSTANCE_CHILD") != nullptr; }

QCoreApplication& Qt() {
  static int argc = 1;
  static char name[] = "single_instance_test";
  static char* argv[] = {name, nullptr};
  [[maybe_unused]] static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  return *QCoreApplication::instance();
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (IsChild()) GTEST_SKIP();
    Qt();
    folder_ = std::filesystem::temp_directory_path() / ("vtx-instance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ::setenv("VTX_REGISTRY_DIR", folder_.c_str(), 1);
    g_activations = 0;
    g_opened.clear();
    g_title = L"Veltrix";
    // The main window as the running instance shows it.
    saved_ = ApplicationServices();
    ApplicationServices().MainWindowTitle = [] { return g_title; };
    ApplicationServices().ActivateMainWindow = [] { ++g_activations; };
    ApplicationServices().OpenHandedOverFile = [](const CString& path) { g_opened.push_back(path.GetString()); };
  }
  void TearDown() override {
    if (IsChild()) return;
    ApplicationServices() = saved_;
    std::filesystem::remove_all(folder_);
  }

  // Runs the second start in its own process; its exit code is 0 when it ended as told.
  int RunSecondStart(const char* test) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VTX_INSTANCE_CHILD", "1");
    child.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    child.start(QString::fromLocal8Bit("/proc/self/exe"),
                {QString::fromLatin1("--gtest_filter=SingleInstanceChild.") + QString::fromLatin1(test)});
    loop.exec();
    QCoreApplication::processEvents();
    return child.state() == QProcess::NotRunning ? child.exitCode() : -1;
  }
  std::filesystem::path folder_;
  CApplicationServices saved_;
};

TEST_F(SingleInstanceTest, NoRunningInstanceLetsTheStartGoOn) {
  CVeltrixlApp app;
  EXPECT_TRUE(app.FirstInstance());
}

TEST_F(SingleInstanceTest, SecondStartHandsOverItsFilesAndEnds) {
  CInstanceServer server;
  ASSERT_TRUE(server.Listen());
  EXPECT_EQ(RunSecondStart("HandsOver"), 0);
  EXPECT_EQ(g_activations, 1);
  EXPECT_EQ(g_opened, (std::vector<std::wstring>{L"/parts/a.prg", L"/parts/b c.prg"}));
}

TEST_F(SingleInstanceTest, AutomationOverrideLetsTheSecondStartGoOn) {
  g_title = L"Automation Override";
  CInstanceServer server;
  ASSERT_TRUE(server.Listen());
  EXPECT_EQ(RunSecondStart("GoesOn"), 0);
  EXPECT_EQ(g_activations, 0);
}

// The second process.
TEST(SingleInstanceChild, HandsOver) {
  if (!IsChild()) GTEST_SKIP();
  CVeltrixlApp app;
  app.m_pCmdInfo->Parse({L"/parts/a.prg", L"/parts/b c.prg"});
  EXPECT_FALSE(app.FirstInstance());
}

TEST(SingleInstanceChild, GoesOn) {
  if (!IsChild()) GTEST_SKIP();
  CVeltrixlApp app;
  EXPECT_TRUE(app.FirstInstance());
  EXPECT_NE(global_automated & 0x20, 0);
}

}  // namespace
