// Start-up, the choice menu, the slide-in and the exit handler, run headless.
#include "apply/apply.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>

#include "apply/test_support.h"
#include "apply_screens.h"
#include "platform/dos.h"
#include "platform/frontend.h"
#include "platform/machine.h"

namespace apply {
namespace {

using dos::headless::kStopped;
using dos::headless::Session;
using testing::enters;
using testing::exists;
using testing::readfile;
using testing::WorkDir;

// readkey adds 200 to the scan code of an extended key, so 72 and 80 reach the menu as kUp (272)
// and kDown (280).
constexpr int kUpScan = 72, kDownScan = 80;

// Fills the screen with a recognisable picture, as a user's prompt would be.
void drawuserscreen(Session& s) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            // Neighbouring cells differ in their character and neighbouring rows in their
            // attribute too, so a picture put back one row or column off does not compare equal.
            s.machine().ch(c, r) = static_cast<std::uint8_t>('A' + (r + c) % 26);
            s.machine().attr(c, r) = static_cast<std::uint8_t>(0x10 + r % 7);
        }
}

// Rows count from 1 and take 160 bytes, a character and an attribute for each of 80 cells; row 2
// starts at byte 160. screenrow builds the same layout, so the two can be compared directly.
std::string row(const unsigned char* block, int r) {
    return std::string(reinterpret_cast<const char*>(block) + (r - 1) * 160, 160);
}

std::string screenrow(Session& s, int r) {
    std::string out;
    for (int c = 1; c <= 80; ++c) {
        out += static_cast<char>(s.ch(c, r));
        out += static_cast<char>(s.attr(c, r));
    }
    return out;
}

// The highlighted item's number; 0 unless exactly one is light grey on blue, the others on black.
int highlighted(Session& s) {
    // attrs gives two hex digits a cell, background first: "17" is light grey on blue, "07" light
    // grey on black. The 28 cells are columns 26 to 53, the menu window's full width.
    std::string blue, black;
    for (int k = 0; k < 28; ++k) blue += "17", black += "07";
    int found = 0;
    for (int i = 1; i <= 3; ++i) {
        const std::string a = s.attrs(15 + i, 26, 53);
        // A second blue row gets past this test because found is already set, then differs from
        // black and yields 0.
        if (a == blue && !found)
            found = i;
        else if (a != black)
            return 0;
    }
    return found;
}

TEST(Apply, EscFirstShowsFinalThenEndsAndSlidesTheOldScreenBack) {
    WorkDir dir;
    ASSERT_TRUE(dir.ok());
    Session s;
    drawuserscreen(s);
    const auto before = testing::snapshot(s);
    bool sawfinal = false;
    s.key(27).then([&](Session& self) {
        // The heading alone would not show that the colours are right, so the top row is also
        // compared with FINAL, attributes included.
        sawfinal = self.text(13).find("Good luck") != std::string::npos &&
                   row(FINAL, 1) == screenrow(self, 1);
    });
    s.key('x');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
    EXPECT_TRUE(sawfinal);
    // apply_main itself ends with FINAL on the screen. The old picture comes back through
    // restorescreen, the exit handler, so this holds only if gettext saved the screen before the
    // menu was drawn.
    EXPECT_EQ(testing::snapshot(s), before);
    EXPECT_FALSE(exists("vorn.app"));
    EXPECT_EQ(s.machine().cursor_x, 0);  // column 1, row 25, where the prompt follows
    EXPECT_EQ(s.machine().cursor_y, 24);
    EXPECT_EQ(s.machine().cursor_shape, dos::_NORMALCURSOR);
}

TEST(Apply, MenuScreenItemsAndHiddenCursor) {
    WorkDir dir;
    Session s;
    s.then([](Session& self) {
        // Columns 25 and 54 lie just outside the menu window. Seeing the brackets there shows that
        // an item fills its 28 cells without running over the frame.
        EXPECT_EQ(self.text(16, 25, 54), "[·····Apply as a Member······]");
        EXPECT_EQ(self.text(17, 25, 54), "[·····Apply as a Courier·····]");
        EXPECT_EQ(self.text(18, 25, 54), "[····Apply as a Dist Site····]");
        EXPECT_EQ(self.text(25, 1, 24), "-= Press ESC to Exit =- ");
        EXPECT_EQ(self.attrs(25, 1, 1), "08");
        EXPECT_EQ(self.text(13, 28, 52), "The Vorn Application Form");
        EXPECT_EQ(self.machine().cursor_shape, dos::_NOCURSOR);
        EXPECT_EQ(highlighted(self), 1);
        // the items end with the cursor at the start of the window's fourth row
        EXPECT_EQ(self.machine().cursor_x, 25);
        // Machine cursor positions count from 0, so 25 and 18 mean column 26, row 19. Three items
        // of 28 characters fill rows 16 to 18, and the window's fourth row takes the last wrap;
        // without it the window would scroll and lose the first item.
        EXPECT_EQ(self.machine().cursor_y, 18);
    });
    // Esc leaves the menu and the space answers the readkey that holds FINAL on the screen.
    // Without the second key the script would run out there and the run would not return 0.
    s.key(27).key(' ');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
}

struct MenuCase {
    const char* name;
    std::vector<int> scans;  // scan codes of extended keys, or -c for an ordinary key c
    int selected;
};

class MenuMoves : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuMoves, SelectionWrapsAround) {
    WorkDir dir;
    Session s;
    // A negative number is sent as the plain byte, so -'a' types an a, while 59 goes out as an
    // extended key.
    for (int k : GetParam().scans) k < 0 ? s.key(-k) : s.ext(k);
    // No case expects -1, so a callback that never ran cannot pass for a selection.
    int seen = -1;
    s.then([&](Session& self) { seen = highlighted(self); });
    s.key(27).key(' ');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
    EXPECT_EQ(seen, GetParam().selected);
}

// The selection starts at 1. Up wraps it to 3 and a second Up gives 2; three Downs go 2, 3, 1. In
// the last case one Down gives 2 and the five other keys reach the menu's default branch, which
// changes nothing before the redraw.
INSTANTIATE_TEST_SUITE_P(
    Apply, MenuMoves,
    ::testing::Values(MenuCase{"Start", {}, 1}, MenuCase{"UpFromMember", {kUpScan}, 3},
                      MenuCase{"UpTwice", {kUpScan, kUpScan}, 2}, MenuCase{"Down", {kDownScan}, 2},
                      MenuCase{"DownFromDistSite", {kDownScan, kDownScan, kDownScan}, 1},
                      MenuCase{"UpThenDown", {kUpScan, kDownScan}, 1},
                      MenuCase{"OtherKeysOnlyRedraw", {kDownScan, -'a', 59, 75, 77, -9}, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// The screen showing while the program waits, told apart by what only it holds.
std::string whichscreen(Session& s) {
    if (s.text(1).find("Important Info") != std::string::npos) return "INFO";
    if (s.text(8).find("General Information") != std::string::npos) return "COMMON";
    if (s.text(8).find("Vorn Member Application") != std::string::npos) return "MEMBER";
    if (s.text(8).find("Courier Application") != std::string::npos) return "COURIER";
    if (s.text(8).find("Dist. Site Application") != std::string::npos) return "DIST";
    if (s.text(13).find("The Vorn Application Form") != std::string::npos) return "CHOICE";
    if (s.text(13).find("Good luck") != std::string::npos) return "FINAL";
    // No expected list holds this mark, so an unknown screen fails the comparison at the place
    // where it appeared.
    return "?";
}

TEST(Apply, CommonQuestionsOnceARunAndInfoBeforeEveryMemberForm) {
    WorkDir dir;
    Session s;
    std::vector<std::string> seen;
    // Each look notes the screen that is up when the script gets to it, before the keys queued
    // behind it are taken.
    auto look = [&](Session& self) { seen.push_back(whichscreen(self)); };
    s.then(look).key('\r');                 // member
    s.then(look).key(' ');                  // INFO dismissed
    // The counts are the Enters it takes to leave a page from its first field: 18 for the common
    // questions, 6 for the member form, 9 for the courier form and 11 for the dist form.
    s.then(look).keys(enters(18));          // common questions
    s.then(look).keys(enters(6));           // member form
    // choicemenu starts each time with selection 1, whatever was chosen before, so the courier is
    // always one Down away and the dist site one Up.
    s.then(look).ext(kDownScan).key('\r');  // courier
    s.then(look).keys(enters(9));           // courier form
    s.then(look).key('\r');                 // member again
    // An arrow arrives as two bytes, 0 and then 72. If only the first were taken here, 72 would be
    // read next as an ordinary H and typed into the form.
    s.then(look).ext(kUpScan);              // INFO dismissed by an arrow
    s.then(look).keys(enters(6));           // member form, no common
    s.then(look).ext(kUpScan).key('\r');    // dist site
    s.then(look).keys(enters(11));          // dist form
    s.then(look).key(27);
    s.then(look).key(' ');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"CHOICE", "INFO", "COMMON", "MEMBER", "CHOICE",
                                              "COURIER", "CHOICE", "INFO", "MEMBER", "CHOICE",
                                              "DIST", "CHOICE", "FINAL"}));
    // The arrow that dismissed INFO is one key: nothing of it was typed into the form.
    const std::string file = readfile("vorn.app");
    // Five pages of 25 lines of 82 bytes: common, member, courier, member, dist. A common page
    // asked for again would make it six.
    ASSERT_EQ(file.size(), 5u * 2050);
    // Skipping three pages leads to the second member form, the one opened after the arrow. Nine
    // lines of 82 and 52 more bytes lead to column 53 of its tenth line, where 24 cells must still
    // be blank.
    EXPECT_EQ(file.substr(3 * 2050 + 9 * 82 + 52, 24), std::string(24, ' '));
}

// Records the screen at every delay, so the slide-in can be checked step by step.
class DelayRecorder final : public dos::Frontend {
  public:
    // inner_ is read before the body installs this object; taken afterwards it would point back
    // here and every forwarded call would recurse. The recorder must be declared after its
    // Session, so that it is destroyed first and can put the old frontend back.
    DelayRecorder(Session& s) : s_(s), inner_(s.machine().frontend) { s.machine().frontend = this; }
    ~DelayRecorder() override { s_.machine().frontend = inner_; }
    void take_console(dos::Machine& m) override { inner_->take_console(m); }
    void present(dos::Machine& m) override { inner_->present(m); }
    void poll(dos::Machine& m, dos::Poll why, dos::Wait wait) override { inner_->poll(m, why, wait); }
    void sleep(dos::Machine& m, unsigned ms) override {
        // Recorded before the wait is passed on, so at_ms is the time the step began to wait and
        // the cells are what it had just drawn.
        steps.push_back(Step{s_.now_ms(), ms, testing::snapshot(s_)});
        inner_->sleep(m, ms);
    }
    dos::TimeOfDay time_of_day() override { return inner_->time_of_day(); }
    void beep(dos::Machine& m) override { inner_->beep(m); }
    void plain_output(std::string_view b) override { inner_->plain_output(b); }
    void command_line(const std::vector<std::string>& a) override { inner_->command_line(a); }
    void program_ended(dos::Machine& m, int st) override { inner_->program_ended(m, st); }

    struct Step {
        std::uint64_t at_ms;
        unsigned ms;
        std::vector<unsigned char> cells;
    };
    std::vector<Step> steps;

  private:
    Session& s_;
    // Not owned; it takes over all the real work, so that the session runs as it would without the
    // recorder.
    dos::Frontend* inner_;
};

// Global because slideonce has the signature of a program's main and cannot be handed the block.
unsigned char slideblock[4000];

int slideonce(int, char**) {
    // clrscr clears with the current background colour, so it is set before slidescreen runs.
    dos::textbackground(dos::BLACK);
    slidescreen(slideblock);
    return 0;
}

TEST(Apply, SlideInComesDownOneRowAStep) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            // Each row gets a letter and an attribute of its own, 'a' and 0x20 up to 'y' and 0x38,
            // so a row drawn in the wrong place is noticed.
            slideblock[(r * 80 + c) * 2] = static_cast<unsigned char>('a' + r);
            slideblock[(r * 80 + c) * 2 + 1] = static_cast<unsigned char>(0x20 + r);
        }
    Session s;
    drawuserscreen(s);
    DelayRecorder rec(s);
    EXPECT_EQ(s.run(slideonce, {}), 0);
    // top runs from -25 to 1, both included, which makes 27 delays.
    ASSERT_EQ(rec.steps.size(), 27u);
    for (std::size_t k = 0; k < rec.steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1));
        const auto& step = rec.steps[k];
        EXPECT_EQ(step.at_ms, 10 * k);
        EXPECT_EQ(step.ms, 10u);
        // after step k+1 the screen shows k-1 rows: the block's last k-1 rows at the top
        const int shown = k < 2 ? 0 : static_cast<int>(k) - 1;
        // In slidescreen top is k - 25. For k = 0 and 1 first is 27 and 26, beyond last = 25, so
        // nothing is drawn. For k = 2 block row 25 appears on screen row 1, and for k = 26 all 25
        // rows are in place.
        for (int r = 1; r <= 25; ++r) {
            const unsigned char* cell = &step.cells[(r - 1) * 160];
            if (r <= shown) {
                // With three rows shown, screen row 1 holds block row 23 and screen row 3 holds
                // block row 25.
                const int blockrow = 25 - shown + r;
                EXPECT_EQ(std::memcmp(cell, slideblock + (blockrow - 1) * 160, 160), 0)
                    << "row " << r;
            } else {
                // Rows the block has not reached are as clrscr left them: the user's picture must
                // already be gone. Only the characters are checked here, not the colours.
                for (int c = 0; c < 80; ++c)
                    ASSERT_EQ(cell[2 * c], ' ') << "row " << r << " col " << c + 1;
            }
        }
    }
    EXPECT_EQ(s.now_ms(), 270u);
    EXPECT_EQ(std::memcmp(s.machine().video(), slideblock, 4000), 0);
    EXPECT_EQ(s.machine().cursor_x, 0);
    EXPECT_EQ(s.machine().cursor_y, 24);
    // textcolor sets the low four bits of the attribute; the background in the upper bits is left
    // out of the comparison.
    EXPECT_EQ(s.machine().text_attr & 0x0F, dos::WHITE);
}

// --- an earlier run's application file -----------------------------------------------------

TEST(Apply, AnEarlierApplicationIsKeptAsBak) {
    WorkDir dir;
    // Both files are far below the 4100 bytes of two pages, so neither counts as an application.
    // keepoldapplication then takes its last path: the old vorn.bak is removed and vorn.app gets
    // its name.
    testing::writefile("vorn.app", "not sent yet\r\n");
    testing::writefile("vorn.bak", "older still\r\n");
    Session s;
    bool common = false;
    s.ext(kDownScan).key('\r').then([&](Session& self) { common = whichscreen(self) == "COMMON"; });
    s.keys(enters(18 + 9)).key(27).key(' ');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
    EXPECT_TRUE(common);  // the run started without vorn.app
    EXPECT_EQ(readfile("vorn.bak"), "not sent yet\r\n");
    EXPECT_EQ(readfile("vorn.app").size(), 2u * 2050);
}

TEST(Apply, EscFirstLeavesTheEarlierApplicationAsBakAndNoNewFile) {
    WorkDir dir;
    testing::writefile("vorn.app", "mine");
    // Renaming needs write permission on the folder, not on the file, so a read-only application
    // must be set aside just the same.
    std::filesystem::permissions("vorn.app", std::filesystem::perms::owner_read);
    Session s;
    s.key(27).key(' ');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
    EXPECT_FALSE(exists("vorn.app"));
    EXPECT_EQ(readfile("vorn.bak"), "mine");
}

// Without a vorn.app keepoldapplication returns before its unlink; removing vorn.bak first would
// lose the only copy.
TEST(Apply, NoEarlierApplicationLeavesAnOldBakAlone) {
    WorkDir dir;
    testing::writefile("vorn.bak", "kept");
    Session s;
    s.key(27).key(' ');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 0);
    EXPECT_EQ(readfile("vorn.bak"), "kept");
}

// A finished application, as a run leaves it: the common questions' page and a form's page.
std::string finished(const unsigned char* form, const std::string& handle) {
    // Must equal byte for byte what finishcourier leaves: the handle typed into the first field
    // and every other field passed with Enter.
    return testing::page(COMMON, {{10, 11, handle}}) + testing::page(form, {});
}

// The start moves or removes an earlier vorn.app, so the common questions come up and the handle
// lands in their first field.
int finishcourier(const std::string& handle) {
    Session s;
    s.ext(kDownScan).key('\r').keys(handle).keys(enters(18 + 9)).key(27).key(' ');
    return s.run(apply_main, {}, "apply.exe");
}

// Runs the start-up handling of the files and leaves from the menu, so no page is written.
int onlylook() {
    Session s;
    s.key(27).key(' ');
    return s.run(apply_main, {}, "apply.exe");
}

// A run that finishes no application, however it ends, never costs the last one finished: the
// next start sets its leftover aside without moving it over vorn.bak.
TEST(Apply, ARunBrokenOffNeverCostsTheLastApplication) {
    struct Case {
        const char* name;
        std::function<void(Session&)> script;  // the second run, a member application
        rlim_t limit;                          // file-size limit for it; 0: none
    };
    // Enter picks the first item and the space dismisses INFO, which leaves the script in the
    // first field of the common questions.
    auto member = [](Session& s) { s.key('\r').key(' '); };
    // A page is 2050 bytes. A limit of 1000 therefore breaks off inside the common page, while
    // 3000 lets that page through and tears the form's page after it.
    const Case cases[] = {
        {"CtrlCInTheFirstField", [&](Session& s) { member(s); s.ctrl_break(); }, 0},
        {"HangUpInTheFirstField", [&](Session& s) { member(s); s.end_of_input(); }, 0},
        {"CtrlCInTheForm",
         [&](Session& s) { member(s); s.keys(enters(18)).key('x').ctrl_break(); }, 0},
        {"DiskFullOnTheCommonPage",
         [&](Session& s) { member(s); s.keys(enters(18)).key(' '); }, 1000},
        {"DiskFullOnTheMembersPage",
         [&](Session& s) { member(s); s.keys(enters(18 + 6)).key(' '); }, 3000},
        {"KilledWithAPageTorn",
         [&](Session& s) {
             member(s);
             s.keys(enters(18)).then([](Session&) {
                 // The common page and 950 bytes of the form's page, put in place while the member
                 // form waits. The script ends here, so the form is never finished.
                 testing::writefile("vorn.app", finished(MEMBER, "").substr(0, 3000));
             });
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        ASSERT_EQ(finishcourier("Quillfeather"), 0);
        const std::string first = readfile("vorn.app");
        ASSERT_EQ(first, finished(COURIER, "Quillfeather"));
        {
            Session s;
            c.script(s);
            // Declared inside this block so that the limit is lifted before the third run. The
            // exit status is not checked, because the cases end in different ways.
            std::optional<testing::FileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            s.run(apply_main, {}, "apply.exe");
        }
        // The second run's start found a full application in vorn.app and moved it here, before
        // anything went wrong.
        EXPECT_EQ(readfile("vorn.bak"), first);
        // This start finds at most a leftover below 4100 bytes beside a full vorn.bak, the one
        // pairing in which vorn.app is deleted instead of moved.
        ASSERT_EQ(onlylook(), 0);
        EXPECT_EQ(readfile("vorn.bak"), first) << "the third run cost the application";
        EXPECT_FALSE(exists("vorn.app"));
    }
}

// What the start does with the files an earlier run left, in every pairing that matters.
TEST(Apply, TheStartSetsAsideOnlyWhatCostsNothing) {
    const std::string older = finished(DIST, "Older");
    const std::string newer = finished(COURIER, "Newer");
    const std::string common = testing::page(COMMON, {});
    enum Kind { None, File, Link, Folder };  // a link names a file holding a newer application
    struct Case {
        const char* name;
        Kind app;
        std::string appbytes;
        Kind bak;
        std::string bakbytes;
        std::string wantbak;
    };
    // The limit is 4100 bytes: 4099 is still a leftover, and 4101 is an application with something
    // behind it. The link points to a full application but is expected to count as a leftover, so
    // it goes and the older file stays.
    const Case cases[] = {
        {"EmptyBesideAnApplication", File, "", File, older, older},
        {"CommonOnlyBesideAnApplication", File, common, File, older, older},
        {"TornCommonBesideAnApplication", File, common.substr(0, 1000), File, older, older},
        {"TornFormBesideAnApplication", File, newer.substr(0, 4099), File, older, older},
        {"LinkBesideAnApplication", Link, "", File, older, older},
        {"ANewerApplicationReplacesTheOlder", File, newer, File, older, newer},
        {"AnApplicationWithATornTailIsStillOne", File, newer + "x", File, older, newer + "x"},
        {"AnApplicationReplacesALink", File, newer, Link, "", newer},
        // a folder cannot be moved or removed: it stays, and so does the application
        {"FolderBesideAnApplication", Folder, "", File, older, older},
        {"EmptyWithNoBak", File, "", None, "", ""},
        {"EmptyBesideAnotherLeftover", File, "", File, common, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        testing::writefile("elsewhere.app", newer);
        // None creates nothing. The link's target is a relative name, so it resolves to the
        // elsewhere.app written beside it.
        auto make = [](const char* name, Kind kind, const std::string& bytes) {
            if (kind == File) testing::writefile(name, bytes);
            if (kind == Link) std::filesystem::create_symlink("elsewhere.app", name);
            if (kind == Folder) std::filesystem::create_directory(name);
        };
        make("vorn.app", c.app, c.appbytes);
        make("vorn.bak", c.bak, c.bakbytes);
        ASSERT_EQ(onlylook(), 0);
        // symlink_status does not follow links. In AnApplicationReplacesALink the link's target
        // holds the same bytes as the wanted vorn.bak, so the contents alone could not tell a link
        // left in place from the moved file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("vorn.bak")));
        EXPECT_EQ(readfile("vorn.bak"), c.wantbak);
        EXPECT_EQ(exists("vorn.app"), c.app == Folder);
        // Removing or replacing a link must act on the link itself and leave the file it names as
        // it was.
        EXPECT_EQ(readfile("elsewhere.app"), newer);
    }
}

// The first form runs in a child process and is held in its courier form, the common page
// written and the file open, while a second one starts here.
TEST(Apply, ASecondFormInTheSameFolderRefusesAndTouchesNothing) {
    WorkDir dir;
    // The child writes to ready once it is held, and the parent writes to go to let it continue.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        Session s;
        s.ext(kDownScan).key('\r').keys("First").keys(enters(18));
        bool held = false;
        s.on_idle([&](Session& self) {
            // The idle callback can come more than once, but the handshake and the remaining keys
            // must happen only once.
            if (held) return;
            held = true;
            char b = 1;
            // The read blocks the whole child inside its run, so it keeps its claim on the folder
            // until the parent writes to go.
            if (write(ready[1], &b, 1) != 1 || read(go[0], &b, 1) < 0) _exit(2);
            self.keys(enters(9)).key(27).key(' ');
        });
        const int status = s.run(apply_main, {}, "apply.exe");
        // _exit ends the child without running destructors, so its copy of dir does not clean up
        // the folder the parent is still using, and the child does not go on into the other tests.
        _exit(status == 0 ? 0 : 1);
    }
    // the child goes on, and is waited for, whatever happens here
    struct Release {
        int fd;
        pid_t pid;
        int status = -1;
        ~Release() { finish(); }
        void finish() {
            // pid turns -1 once the child has been waited for, so the destructor does nothing
            // after an explicit finish. When an ASSERT returns early, the destructor is what
            // releases the child.
            if (pid < 0) return;
            char b = 1;
            (void)!write(fd, &b, 1);
            waitpid(pid, &status, 0);
            pid = -1;
        }
    } release{go[1], first};
    char b;
    // Waits until the child is held; reading vorn.app earlier could find it absent or incomplete.
    ASSERT_EQ(read(ready[0], &b, 1), 1);
    const std::string common = readfile("vorn.app");
    ASSERT_EQ(common.size(), 2050u);

    Session s;
    // lockfolder is the first thing apply_main calls, so the refusal comes before
    // keepoldapplication could move the first form's file.
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), 10);
    EXPECT_EQ(s.text(1, 1, 48), "Error:  Another APPLY is running in this folder.");
    EXPECT_EQ(s.text(2, 1, 22), "Finish that one first.");
    EXPECT_EQ(s.attrs(1, 1, 1), "04");
    EXPECT_EQ(readfile("vorn.app"), common);
    EXPECT_FALSE(exists("vorn.bak"));

    // The child must have ended before its status is read and before its finished file is
    // compared.
    release.finish();
    EXPECT_TRUE(WIFEXITED(release.status) && WEXITSTATUS(release.status) == 0);
    EXPECT_EQ(readfile("vorn.app"), finished(COURIER, "First"));
    EXPECT_FALSE(exists("vorn.bak"));
    // Has to come last: this start moves the finished vorn.app to vorn.bak, which would upset the
    // two checks above.
    EXPECT_EQ(onlylook(), 0) << "the folder stayed claimed after the first form ended";
}

TEST(Apply, AStoppedScriptNeverHangs) {
    WorkDir dir;
    Session s;
    // Enter opens INFO, whose readkey then finds the script used up. The run has to end with
    // kStopped instead of waiting for a key.
    s.key('\r');
    EXPECT_EQ(s.run(apply_main, {}, "apply.exe"), kStopped);
}

}  // namespace
}  // namespace apply
