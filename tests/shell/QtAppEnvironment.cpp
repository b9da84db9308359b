#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The widget tests need one application object for the whole run.
class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char arg0_[11] = "test_shell";
  char* argv_[2] = {arg0_, nullptr};
  QApplication* app_ = nullptr;
};

::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace
