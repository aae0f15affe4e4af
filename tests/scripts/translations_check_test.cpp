// scripts/checks/translations against fixture text folders built in a temporary directory:
// one English set, and a Chinese copy with one fault per case.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;  // path under the text root -> bytes

// Just enough English to hold every kind of line the check cares about: the store's
// placeholders, a line joined after another by a leading break, an empty radio line, and a word
// whose letters only look like a placeholder.
const Files kEnglish = {
    {"en/menu_dynamic.txt", "Store\nGG gold and CC funds added.\n fuel.\\nFill your tank.\n\\nThanks: 1 fuel added.\n"},
    {"en/mission_static.txt", "MISSION ACCOMPLISHED\n"},
    {"en/missions/training00.txt", "Take off\nFull throttle.\n\n"},
    {"en/missions/README.md", "Notes, not a resource.\n"},
};
// Matches the English line for line, breaks and placeholders included, so the check finds no fault
// until a case changes something.
const Files kChinese = {
    {"zh/menu_dynamic.txt", "商店\n已添加GG金币和CC资金。\n燃料。\\n请加满油箱。\n\\n感谢观看：已添加1燃料。\n"},
    {"zh/mission_static.txt", "任务完成\n"},
    {"zh/missions/training00.txt", "起飞\n油门全开。\n\n"},
};

// The status is the script's exit code, or -1 if it could not be started or did not exit normally.
// The output holds both its standard output and its errors.
struct CheckRun {
  int status;
  std::string output;
};

// Each test writes its texts under root_ with Write, then runs the real script on them with Check
// and reads the exit code and the messages.
class TranslationsCheck : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running at the same time do
    // not share a folder.
    root_ = fs::temp_directory_path() /
            ("translations_check_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, as stray files would change the
    // counts.
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Adds to what is already there and overwrites a file of the same path, which lets a case lay
  // its change over the complete set.
  void Write(const Files& files) {
    for (const auto& [path, bytes] : files) {
      fs::create_directories((root_ / path).parent_path());
      // Binary mode keeps carriage returns and invalid UTF-8 exactly as given. The temporary
      // stream closes at the end of the statement, so the file is complete before the script reads
      // it.
      std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
  }

  // The check on the fixture root, with further arguments.
  CheckRun Check(const std::string& arguments = "--languages zh") {
    // The shell splits the arguments at spaces, so one string can carry several. Errors are merged
    // into the output, because popen reads only standard output.
    const std::string command = std::string("python3 ") + PROPWASH_SOURCE_DIR + "/scripts/checks/translations --text " +
                                root_.string() + " " + arguments + " 2>&1";
    CheckRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The pipe is read until it is empty before pclose waits for the script; a script blocked on a
    // full pipe would never finish.
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself. A script ended by a signal gives -1,
    // which matches neither the 0 nor the 1 that the tests expect.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  fs::path root_;
};

TEST_F(TranslationsCheck, PassesAFaithfulTranslation) {
  Write(kEnglish);
  Write(kChinese);
  const CheckRun run = Check();
  EXPECT_EQ(run.status, 0) << run.output;
  // kEnglish has four entries, but only the three .txt files count.
  EXPECT_NE(run.output.find("zh match en/ (3 files)"), std::string::npos) << run.output << "the README is no resource";
  // A script whose English is not here yet (a translation ahead of its English) is only noted.
  Write({{"zh/missions/campaign9_00.txt", "起飞\n"}});
  // The second run sees the same folder plus the extra file; a note must leave the exit code at 0.
  const CheckRun ahead = Check();
  EXPECT_EQ(ahead.status, 0) << ahead.output;
  EXPECT_NE(ahead.output.find("note: zh/missions/campaign9_00.txt is not in en/"), std::string::npos) << ahead.output;
}

// Every case starts from the faithful pair and brings in one fault. The messages are compared as
// parts of the output, so the wording around them is free to change.
TEST_F(TranslationsCheck, NamesTheFileTheLineAndBothLinesOfEachFault) {
  struct Case {
    const char* what;
    Files change;           // replaces or adds Chinese files
    const char* removed;    // a Chinese file taken away, or null
    std::vector<std::string> expected;  // parts of the output
  };
  // In these strings \\n puts a backslash and an n into the file, a break inside a line, while \n
  // ends the line. So training00.txt has three lines, the last one empty, and dropping its final
  // \n leaves two.
  const Case cases[] = {
      {"a missing file", {}, "zh/missions/training00.txt",
       {"zh/missions/training00.txt: missing (en/missions/training00.txt has 3 lines)"}},
      {"a missing line", {{"zh/missions/training00.txt", "起飞\n油门全开。\n"}}, nullptr,
       {"zh/missions/training00.txt: 2 lines, en/missions/training00.txt has 3"}},
      {"a line too many", {{"zh/mission_static.txt", "任务完成\n任务完成\n"}}, nullptr,
       {"zh/mission_static.txt: 2 lines, en/mission_static.txt has 1"}},
      {"a lost placeholder",
       {{"zh/menu_dynamic.txt", "商店\n已添加GG金币和资金。\n燃料。\\n请加满油箱。\n\\n感谢观看：已添加1燃料。\n"}}, nullptr,
       {"zh/menu_dynamic.txt:2: placeholders differ: English CC x1, GG x1, here GG x1",
        "en: GG gold and CC funds added.", "zh: 已添加GG金币和资金。"}},
      {"a placeholder spelled in the wrong case",
       {{"zh/menu_dynamic.txt", "商店\n已添加GG金币和cc资金。\n燃料。\\n请加满油箱。\n\\n感谢观看：已添加1燃料。\n"}}, nullptr,
       {"zh/menu_dynamic.txt:2: placeholders differ"}},
      {"a key name translated",
       {{"en/pause_keys.txt", "{Fire1} guns   {Vertical+} pitch\n"}, {"zh/pause_keys.txt", "{开火} 机枪   {Vertical+} 俯仰\n"}}, nullptr,
       {"zh/pause_keys.txt:1: placeholders differ: English {Fire1} x1, {Vertical+} x1, here {Vertical+} x1"}},
      {"a placeholder where English has none",
       {{"zh/mission_static.txt", "任务完成 GG\n"}}, nullptr,
       {"zh/mission_static.txt:1: placeholders differ: English none, here GG x1"}},
      {"a lost leading break",
       {{"zh/menu_dynamic.txt", "商店\n已添加GG金币和CC资金。\n燃料。\\n请加满油箱。\n感谢观看：已添加1燃料。\n"}}, nullptr,
       {"zh/menu_dynamic.txt:4: needs a \\n break at its start, as in English", "zh: 感谢观看：已添加1燃料。"}},
      {"an added trailing break",
       {{"zh/missions/training00.txt", "起飞\\n\n油门全开。\n\n"}}, nullptr,
       {"zh/missions/training00.txt:1: must not have a \\n break at its end"}},
      {"an empty line with English text", {{"zh/missions/training00.txt", "起飞\n\n\n"}}, nullptr,
       {"zh/missions/training00.txt:2: is empty where English has text", "en: Full throttle."}},
      {"text on a silent radio line", {{"zh/missions/training00.txt", "起飞\n油门全开。\n收到。\n"}}, nullptr,
       {"zh/missions/training00.txt:3: has text where English is empty"}},
      {"carriage returns", {{"zh/mission_static.txt", "任务完成\r\n"}}, nullptr,
       {"zh/mission_static.txt: carriage returns on 1 line(s)"}},
      {"bytes that are not UTF-8", {{"zh/mission_static.txt", "\xC8\xCE\xCE\xF1\n"}}, nullptr,
       {"zh/mission_static.txt: not UTF-8"}},
      {"a misnamed file", {{"zh/missions/training0.txt", "起飞\n油门全开。\n\n"}}, "zh/missions/training00.txt",
       {"zh/missions/training00.txt: missing", "note: zh/missions/training0.txt is not in en/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts again from nothing, since Write alone would leave the files added by the case before.
    fs::remove_all(root_);
    Write(kEnglish);
    Write(kChinese);
    Write(c.change);
    // Done after the change is written, so a rename can be made of an added file and a removed
    // one, as the misnamed case does.
    if (c.removed) fs::remove(root_ / c.removed);
    const CheckRun run = Check();
    EXPECT_EQ(run.status, 1) << run.output;
    for (const std::string& part : c.expected) EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
    // The total guards against one fault being reported twice. For the misnamed file only the
    // missing one counts as a problem; the extra one is a note.
    EXPECT_NE(run.output.find("1 problem(s) in zh"), std::string::npos) << "one fault, one report\n" << run.output;
  }
}

TEST_F(TranslationsCheck, AMissingLanguageFolderFails) {
  Write(kEnglish);
  Write(kChinese);
  // The Chinese set is complete, so the failure can only come from the Japanese folder, which was
  // never written.
  const CheckRun run = Check("--languages zh,ja");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("ja/: missing"), std::string::npos) << run.output;
}

TEST_F(TranslationsCheck, TheGamesLanguagesAreTheDefault) {
  // Without --languages the check reads the repository's table of languages.
  Write(kEnglish);
  // The repository path takes the place of the default --languages argument. Only the English set
  // is written, so every other language in the table has to be reported.
  const CheckRun run = Check(PROPWASH_SOURCE_DIR);
  EXPECT_EQ(run.status, 1) << run.output;
  for (const char* language : {"zh/: missing", "ja/: missing", "ko/: missing"})
    EXPECT_NE(run.output.find(language), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("en/: missing"), std::string::npos) << "English is the reference\n" << run.output;
}

}  // namespace
