// The recent-files list: moving a path to the front, removing an entry, and
// loading and saving through a store.
#include <gtest/gtest.h>

#include <map>

#include "core/canvas/editor.h"
#include "core/recent/recent.h"

namespace gc {
namespace {

// Each expected list keeps four slots. Adding P3 to P1, P2, P3, P4 shifts only the entries ahead
// of its old place, giving P3, P1, P2, P4; a path not yet listed shifts all four, so P4 drops off.
TEST(RecentFiles, AddMovesToTheFront) {
    const RecentList full = {"P1", "P2", "P3", "P4"};
    struct Case {
        RecentList before;
        std::string path;
        RecentList after;
    };
    const Case cases[] = {
        {full, "P1", full},
        {full, "P2", {"P2", "P1", "P3", "P4"}},
        {full, "P3", {"P3", "P1", "P2", "P4"}},
        {full, "P4", {"P4", "P1", "P2", "P3"}},
        {full, "P5", {"P5", "P1", "P2", "P3"}},
        // Paths that differ in letter case are different files, at every position.
        {full, "p1", {"p1", "P1", "P2", "P3"}},
        {full, "p2", {"p2", "P1", "P2", "P3"}},
        {full, "p3", {"p3", "P1", "P2", "P3"}},
        {full, "p4", {"p4", "P1", "P2", "P3"}},
        {{"/d/UPPER.ICO", "/d/upper.ico", "", ""},
         "/d/upper.ico",
         {"/d/upper.ico", "/d/UPPER.ICO", "", ""}},
        {{"", "", "", ""}, "/a.ico", {"/a.ico", "", "", ""}},
        {{"/a.ico", "", "", ""}, "/B.ico", {"/B.ico", "/a.ico", "", ""}},
    };
    for (const auto& c : cases) {
        RecentList list = c.before;
        AddRecentFile(list, c.path);
        EXPECT_EQ(list, c.after) << c.path;
    }
}

// Positions count from 1: removing 2 pulls P3 and P4 up and leaves the last slot empty. Positions
// 0 and 5 lie just outside the list and must change nothing.
TEST(RecentFiles, RemoveMovesLaterEntriesUp) {
    struct Case {
        int position;
        RecentList after;
    };
    const Case cases[] = {
        {1, {"P2", "P3", "P4", ""}},   {2, {"P1", "P3", "P4", ""}},   {4, {"P1", "P2", "P3", ""}},
        {0, {"P1", "P2", "P3", "P4"}}, {5, {"P1", "P2", "P3", "P4"}},
    };
    for (const auto& c : cases) {
        RecentList list = {"P1", "P2", "P3", "P4"};
        RemoveRecentFile(list, c.position);
        EXPECT_EQ(list, c.after) << c.position;
    }
}

// Keeps values in a public map, so a test can seed it before loading and compare its whole content
// after saving.
class MemoryStore : public RecentFileStore {
  public:
    std::string ReadString(const std::string& name) override {
        // A lookup with find leaves the map unchanged when the name is absent; operator[] would
        // insert an empty entry.
        const auto it = values.find(name);
        return it == values.end() ? "" : it->second;
    }
    void WriteString(const std::string& name, const std::string& value) override {
        values[name] = value;
    }
    std::map<std::string, std::string> values;
};

TEST(RecentFiles, LoadAndSaveByValueName) {
    MemoryStore store;
    store.values = {{"File1", "/x.ico"}, {"File3", "/z.ico"}};
    Editor editor;
    LoadRecentFiles(editor, store);
    // File2 and File4 are absent and load as empty slots; the gap stays in place, so /z.ico
    // remains third.
    EXPECT_EQ(editor.RecentFiles, (RecentList{"/x.ico", "", "/z.ico", ""}));
    AddRecentFile(editor, "/y.ico");
    SaveRecentFiles(editor, store);
    // The add pushes the gap down to third place. File3 must be overwritten with an empty string,
    // or its old /z.ico would remain beside the one in File4.
    EXPECT_EQ(store.values,
              (std::map<std::string, std::string>{
                  {"File1", "/y.ico"}, {"File2", "/x.ico"}, {"File3", ""}, {"File4", "/z.ico"}}));
}

}  // namespace
}  // namespace gc
