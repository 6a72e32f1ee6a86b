// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "common/platform/errors.h"
#include "common/printing/printing_module.h"
#include "common/printing/queue_backend.h"
#include "common/printing_core/documents_folder.h"
#include "common/printing_core/paper.h"
#include "common/text/error_text.h"

namespace slate {
namespace {

TEST(BackendSettingTest, AcceptsEveryForm) {
  // Making a backend touches nothing: files, folders and queues are used
  // only when something is printed.
  for (const char* setting : {"file:/tmp/x.prn", "pdf:/tmp/sheets", "queue", "queue:Office_2",
                              "queue:lab-printer@host.example"}) {
    EXPECT_NE(makePrinterBackend(setting, PrintSetup{}), nullptr) << setting;
  }
}

TEST(BackendSettingTest, NoSettingMeansTheDefaultQueue) {
  const auto backend = makePrinterBackend("", PrintSetup{});
  const auto* queue = dynamic_cast<const QueuePrinterBackend*>(backend.get());
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->queue(), "");
}

TEST(BackendSettingTest, RefusesSettingsItDoesNotUnderstand) {
  for (const char* setting :
       {"lpt1", "file:", "pdf:", "queues", "queue:", "queue:bad name", "queue:a/b", "File:x"}) {
    try {
      makePrinterBackend(setting, PrintSetup{});
      ADD_FAILURE() << "accepted " << setting;
    } catch (const PlatformError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(std::string("\"") + setting + "\""));
    }
  }
}

TEST(BackendSettingTest, QueueNames) {
  EXPECT_TRUE(isValidQueueName("Lab.Printer-2_b@server"));
  for (const char* name : {"", "two words", "a/b", "semi;colon", "quote\"", "tab\t"}) {
    EXPECT_FALSE(isValidQueueName(name)) << name;
  }
}

TEST(PaperTest, TheLocaleChoosesUnlessSlatePaperDoes) {
  struct Case {
    const char* slatePaper;
    const char* lcAll;
    const char* lcPaper;
    const char* lang;
    const char* paper;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "A4"},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", "Letter"},
      {nullptr, nullptr, "en_GB.UTF-8", "en_US.UTF-8", "A4"},      // LC_PAPER before LANG
      {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", nullptr, "Letter"},  // LC_ALL before both
      {nullptr, "", "es_MX", nullptr, "Letter"},                   // empty is unset
      {nullptr, nullptr, "C", "en_US.UTF-8", "A4"},
      {nullptr, nullptr, "C.UTF-8", nullptr, "A4"},
      {nullptr, nullptr, "fil_PH@latin", nullptr, "Letter"},
      {nullptr, nullptr, "pt_BR.UTF-8", nullptr, "A4"},
      {"letter", nullptr, "de_DE.UTF-8", nullptr, "Letter"},
      {"a4", "en_US.UTF-8", nullptr, nullptr, "A4"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(choosePaper(c.slatePaper, c.lcAll, c.lcPaper, c.lang).name, c.paper)
        << (c.slatePaper ? c.slatePaper : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcPaper ? c.lcPaper : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(DocumentsFolderTest, TheNamedFolderElseUserDirsElseHomeDocuments) {
  std::map<std::string, std::string> env{{"HOME", "/home/t"}};
  const auto lookup = [&env](const char* name) {
    const auto found = env.find(name);
    return found == env.end() ? std::string() : found->second;
  };
  env["XDG_CONFIG_HOME"] = "/nonexistent-config";
  EXPECT_EQ(documentsFolder(lookup), "/home/t/Documents");
  env["XDG_DOCUMENTS_DIR"] = "/srv/sheets";
  EXPECT_EQ(documentsFolder(lookup), "/srv/sheets");
}

TEST(DocumentsFolderTest, UserDirsFileLines) {
  struct Case {
    const char* text;
    const char* folder;
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/t/Dokumente"},
      {"# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_DOCUMENTS_DIR=\"/data/docs\"\n",
       "/data/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/t"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_DOCUMENTS_DIR=\"relative/x\"\n", ""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", ""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/t/b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(documentsFolderInUserDirs(c.text, "/home/t"), c.folder) << c.text;
  }
}

}  // namespace
}  // namespace slate
