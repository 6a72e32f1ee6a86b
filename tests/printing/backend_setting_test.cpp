#include <gtest/gtest.h>

#include <string>

#include "common/platform/errors.h"
#include "common/printing/printer_backend.h"
#include "common/printing/queue_backend.h"

namespace slate {
namespace {

TEST(BackendSettingTest, AcceptsEveryForm) {
  // Making a backend touches nothing: files, folders and queues are used
  // only when something is printed.
  for (const char* setting : {"file:/tmp/x.prn", "pdf:/tmp/sheets", "queue", "queue:Office_2",
                              "queue:lab-printer@host.example"}) {
    EXPECT_NE(makePrinterBackend(setting), nullptr) << setting;
  }
}

TEST(BackendSettingTest, NoSettingMeansTheDefaultQueue) {
  EXPECT_NE(dynamic_cast<QueuePrinterBackend*>(makePrinterBackend("").get()), nullptr);
}

TEST(BackendSettingTest, RefusesSettingsItDoesNotUnderstand) {
  for (const char* setting :
       {"lpt1", "file:", "pdf:", "queues", "queue:", "queue:bad name", "queue:a/b", "File:x"}) {
    try {
      makePrinterBackend(setting);
      ADD_FAILURE() << "accepted " << setting;
    } catch (const PlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(std::string("\"") + setting + "\""),
                std::string::npos)
          << error.what();
    }
  }
}

TEST(BackendSettingTest, QueueNames) {
  EXPECT_TRUE(isValidQueueName("Lab.Printer-2_b@server"));
  // The empty name is not valid here, although a back-end for the default queue reports exactly
  // that.
  for (const char* name : {"", "two words", "a/b", "semi;colon", "quote\"", "tab\t"}) {
    EXPECT_FALSE(isValidQueueName(name)) << name;
  }
}

}  // namespace
}  // namespace slate
