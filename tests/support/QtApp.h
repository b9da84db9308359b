#pragma once
// Widget tests need one application object for the whole run of a test program. Include this
// header in exactly one file of the program.
#include <QApplication>
#include <gtest/gtest.h>

namespace tnr::testing {

class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char arg0_[10] = "tnr_tests";
  char* argv_[2] = {arg0_, nullptr};
  QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace tnr::testing
