// Dump files ".prg", ".glb" and ".set": saved and loaded round trips per kind
// and model, the exact bytes written, and loads that must fail without
// changing or sending anything.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "DevDumpFiles.h"
#include "DevRig.h"
#include "DevWire.h"
#include "device/MDevDumpFileReader.h"
#include "device/MDevZEPHAMessages.h"
#include "midifile/MErrorCode.h"
#include "tests/midifile/OddFiles.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"
#include "tests/support/diskcalls/DiskCallLog.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Messages = MDevZEPHAMessages;
// Short names for the two simulated models, used both to build rigs and to pick the expected sizes
// and offsets below.
constexpr SimModel B = SimModel::Brontisel;
constexpr SimModel S = SimModel::BrontiselS;

// Drops the first byte, the 0xF0 status, of a wire message: a dump of N bytes on the wire becomes
// N-1 bytes here, the form in which the tests build file contents and compare them. The message
// must not be empty.
Bytes AfterF0(const Bytes& wire) { return Bytes(wire.begin() + 1, wire.end()); }

// A connected device with every program and the global received.
struct Loaded {
    // A constructor cannot return early, so a failed Connect or ReceiveAll is only recorded and
    // the test fails later. Settle lets the last replies land before any test takes a snapshot of
    // the device.
    explicit Loaded(SimModel model) : rig(model) {
        EXPECT_TRUE(rig.Connect());
        EXPECT_TRUE(rig.ReceiveAll());
        rig.Settle();
    }
    MDevDescZEPHA& Dev() { return rig.Dev(); }
    // The number of messages the simulated synth has taken so far. Tests read it before a call and
    // again after Settle to show that the call sent nothing.
    std::size_t Sent() { return rig.Synth().Received().size(); }
    DevRig rig;
    // Each fixture has its own temporary folder, and file paths are built from it with /.
    velktest::TempDir dir;
};

TEST(MDevDumpFile, SavedFilesHoldTheDumpAsTheirOneEvent) {
    for (SimModel model : kModels) {
        SCOPED_TRACE(NameOf(model));
        Loaded t(model);
        MDevDescZEPHA& dev = t.Dev();
        dev.GetZEPHAProgram(5)->SetName("Five");
        const auto& info = dev.GetModelInfo();

        // The saved program file must hold exactly the current-program dump without its 0xF0. Its
        // length grows with the model id: 296 bytes for the one-byte id of the Brontisel and 298
        // for the three-byte id of the S.
        ASSERT_EQ(dev.SaveProgramFile(5, t.dir / "p.prg"), 0);
        const Bytes prg = AfterF0(Messages::CurrentProgramDump(0, info, dev.GetZEPHAProgram(5)->ToBytes()));
        EXPECT_EQ(prg.size(), static_cast<std::size_t>(info.modelIdLength) + 295);
        EXPECT_EQ(velktest::ReadAll(t.dir / "p.prg"), DevDumpFileBytes(prg));

        // The global file holds the device's global, not the working copy.
        ASSERT_EQ(dev.SaveGlobalFile(0, t.dir / "g.glb"), 0);
        const Bytes glb = AfterF0(Messages::GlobalDump(0, info, dev.GetDeviceGlobal().ToBytes()));
        EXPECT_EQ(glb.size(), static_cast<std::size_t>(info.modelIdLength) + 233);
        EXPECT_EQ(velktest::ReadAll(t.dir / "g.glb"), DevDumpFileBytes(glb));

        ASSERT_EQ(dev.SaveAllFile(t.dir / "s.set"), 0);
        const Bytes set = velktest::ReadAll(t.dir / "s.set");
        // One less than the wire sizes 37392 and 74322 of a whole-device dump, because the file
        // leaves out the 0xF0.
        const std::size_t eventSize = model == B ? 37391 : 74321;
        ASSERT_EQ(set.size(), 14 + 8 + 2 + 3 + eventSize + 4);
        EXPECT_EQ(set[14 + 8 + 1], 0xF0);
        // The function byte comes after 0x42, the channel byte and the model id. It sits at index
        // 3 of the event for the Brontisel (one id byte) and at index 5 for the S (three id
        // bytes).
        EXPECT_EQ(set[14 + 8 + 2 + 3 + (model == B ? 3 : 5)], 0x50) << "function byte";
        // The event's closing 0xF7 is followed by exactly four more bytes.
        EXPECT_EQ(set[set.size() - 5], 0xF7);
    }
}

TEST(MDevDumpFile, AProgramSavedWhereTheDiskWillNotSyncKeepsTheLibraryFileItWouldReplace) {
    // A shared library folder the user may not write, so a saved program
    // overwrites the file where it stands, on a disk that will not sync (an
    // I/O error; a quota told of only at the sync): the save fails, and the
    // file keeps every byte, whether it was longer or shorter than the
    // program.
    Loaded t(S);
    MDevDescZEPHA& dev = t.Dev();
    // A probe save whose only use is to learn how many bytes a program file takes, so the old
    // files below can be made longer and shorter than it.
    ASSERT_EQ(dev.SaveProgramFile(5, t.dir / "probe.prg"), 0);
    const std::size_t programSize = velktest::ReadAll(t.dir / "probe.prg").size();
    // Lets the ordinary user enter the temporary folder after the switch made by AsOrdinaryUser.
    std::filesystem::permissions(t.dir.Path(), std::filesystem::perms(0755));
    for (const std::size_t oldSize : {programSize + 700, programSize / 2}) {
        SCOPED_TRACE(::testing::Message() << "an old file of " << oldSize << " bytes");
        const std::filesystem::path folder = std::filesystem::canonical(t.dir.MakeFolder("shared"));
        const std::filesystem::path file = folder / "Lead.prg";
        Bytes old(oldSize);
        // Each byte depends on its index, so a shift, a truncation or a partial overwrite of the
        // old file shows up in the comparison.
        for (std::size_t i = 0; i < old.size(); ++i) old[i] = uint8_t(i * 13 + 1);
        velktest::WriteAll(file, old);
        std::filesystem::permissions(file, std::filesystem::perms(0666));
        {
            // While this object lives the folder is read-only and the file is writable. The save
            // can therefore only overwrite the file where it stands.
            const velktest::FolderMode closed(folder, std::filesystem::perms(0555));
            // An empty optional means no ordinary user could be taken on, which leads to the skip
            // below.
            const std::optional<int> result = velktest::AsOrdinaryUser([&] {
                DiskCallLog log;
                // Only a sync of this one file fails, with EIO. The open and every write succeed.
                log.FailWhen([&](const DiskCall& call) {
                    return call.kind == DiskCall::Kind::kSync && call.path == file ? EIO : 0;
                });
                return dev.SaveProgramFile(5, file);
            });
            if (!result) GTEST_SKIP() << "running as root and cannot become an ordinary user";
            EXPECT_NE(*result, 0);
        }
        EXPECT_TRUE(velktest::ReadAll(file) == old) << "the library file was changed";
        // Removed so that the next size starts with a fresh folder and file.
        std::filesystem::remove_all(folder);
    }
}

TEST(MDevDumpFile, RoundTripsEveryKind) {
    for (SimModel model : kModels) {
        SCOPED_TRACE(NameOf(model));
        Loaded t(model);
        MDevDescZEPHA& dev = t.Dev();
        const int last = dev.GetProgramCount() - 1;

        // Program file into the edit buffer, sent at once as the current program.
        dev.GetZEPHAProgram(9)->SetName("Nine");
        dev.GetZEPHAProgram(9)->SetParam(24, 77, 0);
        ASSERT_EQ(dev.SaveProgramFile(9, t.dir / "p.prg"), 0);
        const MDevProgramData nine = dev.GetZEPHAProgram(9)->ToBytes();
        // Puts another program into the edit buffer first, so the checks below pass only if the
        // load replaced it.
        dev.GetProgramCopy(0);
        EXPECT_EQ(dev.LoadProgramFileToEdit(t.dir / "p.prg"), &dev.GetEditBuffer());
        EXPECT_EQ(dev.GetEditBuffer().ToBytes(), nine);
        // The load also sends the program as the current one; Settle lets that dump reach the
        // synth's edit buffer.
        t.rig.Settle();
        EXPECT_EQ(t.rig.Synth().EditBuffer(), nine);

        // Program file written to a slot.
        ASSERT_EQ(dev.LoadProgramFileAndSend(last, t.dir / "p.prg"), 0);
        ASSERT_TRUE(t.rig.WaitChanged());
        EXPECT_EQ(t.rig.Synth().Program(last), nine);
        EXPECT_EQ(dev.GetProgramName(last), "Nine");

        // Global file into the working global, then to the device.
        dev.GetGlobalCopy(0)->SetParam(1, 4, 0);
        // Index -1 saves the working copy, which now holds the transpose value of 4.
        ASSERT_EQ(dev.SaveGlobalFile(-1, t.dir / "g.glb"), 0);
        // Cleared so that the load can be seen to bring back the file's value of 4.
        dev.GetWorkingGlobal().SetParam(1, 0, 0);
        EXPECT_EQ(dev.LoadGlobalFileToEdit(t.dir / "g.glb"), &dev.GetWorkingGlobal());
        EXPECT_EQ(dev.GetWorkingGlobal().GetParam(1), 4);
        // Cleared again, so the send below has to apply the file's 4 and not whatever the working
        // copy holds.
        dev.GetWorkingGlobal().SetParam(1, 0, 0);
        ASSERT_EQ(dev.LoadGlobalFileAndSend(0, t.dir / "g.glb"), 0);
        ASSERT_TRUE(t.rig.WaitChanged());
        EXPECT_EQ(dev.GetDeviceGlobal().GetParam(1), 4);
        EXPECT_EQ(t.rig.Synth().Global()[1], 4);

        // Setup file, then the whole device.
        ASSERT_EQ(dev.SaveAllFile(t.dir / "s.set"), 0);
        // Taken after the save, so it matches the setup file. The rename that follows makes the
        // device differ from the file.
        const MDevProgramData lastBefore = dev.GetZEPHAProgram(last)->ToBytes();
        dev.GetZEPHAProgram(last)->SetName("Changed");
        ASSERT_EQ(dev.LoadAllFileAndSend(t.dir / "s.set"), 0);
        // Before the synth confirms, the device still shows its own programs. They are replaced
        // only once WaitChanged reports the confirmation.
        EXPECT_EQ(dev.GetProgramName(last), "Changed") << "the file's programs before the synth took them";
        ASSERT_TRUE(t.rig.WaitChanged());
        EXPECT_EQ(t.rig.Synth().Program(last), lastBefore);
        EXPECT_EQ(dev.GetZEPHAProgram(last)->ToBytes(), lastBefore);
    }
}

// A Brontisel setup holds 128 programs. Loaded onto the S, each one also fills the second half, so
// slot 133 (128 + 5) repeats slot 5.
TEST(MDevDumpFile, BrontiselSetupOnTheBrontiselSFillsBothHalves) {
    velktest::TempDir dir;
    {
        Loaded b(B);
        b.Dev().GetZEPHAProgram(5)->SetName("Five");
        ASSERT_EQ(b.Dev().SaveAllFile(dir / "b.set"), 0);
    }
    Loaded s(S);
    ASSERT_EQ(s.Dev().LoadAllFileAndSend(dir / "b.set"), 0);
    ASSERT_TRUE(s.rig.WaitChanged());
    EXPECT_EQ(s.rig.Synth().Program(5), s.Dev().GetZEPHAProgram(5)->ToBytes());
    EXPECT_EQ(s.rig.Synth().Program(133), s.Dev().GetZEPHAProgram(5)->ToBytes());
}

// Index -1 sends only the current program: the dump is confirmed, and no 0x11 write request ever
// goes out.
TEST(MDevDumpFile, CurrentProgramOnlyLoadRequestsNoWrite) {
    Loaded t(B);
    ASSERT_EQ(t.Dev().SaveProgramFile(-1, t.dir / "e.prg"), 0);
    ASSERT_EQ(t.Dev().LoadProgramFileAndSend(-1, t.dir / "e.prg"), 0);
    ASSERT_TRUE(t.rig.WaitChanged());
    t.rig.Settle();
    EXPECT_TRUE(DevReceivedWith(t.rig.Synth(), 0x11).empty());
}

TEST(MDevDumpFile, IndexRulesAndSavingBeforeIdentification) {
    Loaded t(B);
    MDevDescZEPHA& dev = t.Dev();
    ASSERT_EQ(dev.SaveProgramFile(0, t.dir / "p.prg"), 0);
    ASSERT_EQ(dev.SaveGlobalFile(0, t.dir / "g.glb"), 0);
    const auto sent = t.Sent();
    // The only global indexes these tests accept are 0 and -1; index 1 is refused with 18, as are
    // program index 128 and the saves. LoadProgramFileAndSend reports -1 instead.
    EXPECT_EQ(dev.LoadGlobalFileAndSend(1, t.dir / "g.glb"), 18);
    EXPECT_EQ(dev.SaveGlobalFile(1, t.dir / "x.glb"), 18);
    EXPECT_EQ(dev.SaveProgramFile(128, t.dir / "x.prg"), 18);
    EXPECT_EQ(dev.LoadProgramFileAndSend(128, t.dir / "p.prg"), -1);
    // Refused saves leave no file behind, and the Settle followed by the count shows that nothing
    // went to the synth.
    EXPECT_FALSE(std::filesystem::exists(t.dir / "x.glb"));
    EXPECT_FALSE(std::filesystem::exists(t.dir / "x.prg"));
    t.rig.Settle();
    EXPECT_EQ(t.Sent(), sent);

    // A device built on its own loopback and never connected has no model yet, so every save is
    // refused with 18 and writes no file.
    midiport::LoopbackMidiBackend backend;
    MDevConfig config(backend);
    MDevDescZEPHA unidentified(config);
    unidentified.Initialize();
    EXPECT_EQ(unidentified.SaveProgramFile(-1, t.dir / "u.prg"), 18);
    EXPECT_EQ(unidentified.SaveGlobalFile(-1, t.dir / "u.glb"), 18);
    EXPECT_EQ(unidentified.SaveAllFile(t.dir / "u.set"), 18);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "u.prg"));
}

// Every load of a file whose dump the device does not take: the result, and
// nothing changed or sent.
void ExpectEveryLoadRefuses(Loaded& t, const std::filesystem::path& path, int code) {
    // Snapshots of everything a load could change, taken before any load runs and compared once
    // they have all returned.
    MDevDescZEPHA& dev = t.Dev();
    const MDevProgramData edit = dev.GetEditBuffer().ToBytes();
    const MDevGlobalData working = dev.GetWorkingGlobal().ToBytes();
    const MDevGlobalData device = dev.GetDeviceGlobal().ToBytes();
    const MDevProgramData first = dev.GetZEPHAProgram(0)->ToBytes();
    const auto sent = t.Sent();
    // The two loads into an editor report refusal with nullptr. The three loads that send report
    // the given code.
    EXPECT_EQ(dev.LoadProgramFileToEdit(path), nullptr);
    EXPECT_EQ(dev.LoadProgramFileAndSend(3, path), code);
    EXPECT_EQ(dev.LoadGlobalFileToEdit(path), nullptr);
    EXPECT_EQ(dev.LoadGlobalFileAndSend(0, path), code);
    EXPECT_EQ(dev.LoadAllFileAndSend(path), code);
    t.rig.Settle();
    EXPECT_EQ(t.Sent(), sent) << "a refused load sent something";
    EXPECT_EQ(dev.GetEditBuffer().ToBytes(), edit);
    EXPECT_EQ(dev.GetWorkingGlobal().ToBytes(), working);
    EXPECT_EQ(dev.GetDeviceGlobal().ToBytes(), device);
    EXPECT_EQ(dev.GetZEPHAProgram(0)->ToBytes(), first);
}

TEST(MDevDumpFile, DumpOfAnotherChannelIsRefused) {
    Loaded t(B);
    const auto& info = t.Dev().GetModelInfo();
    MDevProgramData program{};
    program[0] = 'X';
    // A dump addressed to channel 1, while the device works on channel 0.
    velktest::WriteAll(t.dir / "c.prg",
                       DevDumpFileBytes(AfterF0(Messages::CurrentProgramDump(1, info, program))));
    ExpectEveryLoadRefuses(t, t.dir / "c.prg", MDevDesc::kDumpNotApplied);

    MDevGlobalData global{};
    global[1] = 9;
    velktest::WriteAll(t.dir / "c.glb", DevDumpFileBytes(AfterF0(Messages::GlobalDump(1, info, global))));
    ExpectEveryLoadRefuses(t, t.dir / "c.glb", MDevDesc::kDumpNotApplied);

    // The other model's global and a cut dump.
    MDevModelInfo other = info;
    other.modelIndex = MDevModelInfo::kBrontiselS;
    // A global dump that carries the S's model id, three bytes long, placed in a file and loaded
    // on a Brontisel.
    other.modelIdLength = 3;
    velktest::WriteAll(t.dir / "m.glb", DevDumpFileBytes(AfterF0(Messages::GlobalDump(0, other, global))));
    ExpectEveryLoadRefuses(t, t.dir / "m.glb", MDevDesc::kDumpNotApplied);
    Bytes cut = AfterF0(Messages::GlobalDump(0, info, global));
    // Removes the last data byte but keeps the closing 0xF7, which makes the dump exactly one byte
    // short.
    cut.erase(cut.end() - 2);
    velktest::WriteAll(t.dir / "l.glb", DevDumpFileBytes(cut));
    ExpectEveryLoadRefuses(t, t.dir / "l.glb", MDevDesc::kDumpNotApplied);
}

TEST(MDevDumpFile, FileOfTheWrongKindOrFormatIsRefused) {
    Loaded t(B);
    // A file that does not start like a dump file is refused with 21. A missing file is refused
    // with 1.
    velktest::WriteAll(t.dir / "junk.prg", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
    ExpectEveryLoadRefuses(t, t.dir / "junk.prg", 21);
    ExpectEveryLoadRefuses(t, t.dir / "missing.prg", 1);

    // A program dump in a global file is not a global.
    ASSERT_EQ(t.Dev().SaveProgramFile(2, t.dir / "p.prg"), 0);
    EXPECT_EQ(t.Dev().LoadGlobalFileToEdit(t.dir / "p.prg"), nullptr);
    EXPECT_EQ(t.Dev().LoadAllFileAndSend(t.dir / "p.prg"), MDevDesc::kDumpNotApplied);
}

TEST(MDevDumpFile, AFifoNamedLikeADumpFileIsRefusedAtOnce) {
    // Opened from the list (into an editor, or onto the device), a FIFO
    // must not freeze the program waiting for a writer.
    Loaded t(S);
    ASSERT_TRUE(oddfiles::MakeFifo(t.dir / "x.prg"));
    // A symlink with a setup-file name that points at the FIFO, so that links to FIFOs are covered
    // too.
    std::filesystem::create_symlink("x.prg", t.dir / "link.set");
    for (const char* name : {"x.prg", "link.set"}) {
        SCOPED_TRACE(name);
        // Passes only if every load returns while nobody ever opens the FIFO for writing.
        EXPECT_TRUE(oddfiles::EndsWithoutAWriter(
            t.dir / "x.prg", [&] { ExpectEveryLoadRefuses(t, t.dir / name, MErrFileOpen); }));
    }
}

TEST(MDevDumpFile, AHugeFileIsRefusedBeforeItIsRead) {
    Loaded t(S);
    MDevDescZEPHA& dev = t.Dev();
    // Sparse, so the file takes almost no disk space but reports a size of 1 GiB.
    ASSERT_TRUE(oddfiles::MakeSparseFile(t.dir / "huge.prg", std::uint64_t{1} << 30));  // 1 GiB
    const long peakBefore = oddfiles::PeakMemoryKiB();
    ExpectEveryLoadRefuses(t, t.dir / "huge.prg", MErrFileTooLarge);
    // PeakMemoryKiB counts in KiB, so 256 * 1024 allows 256 MiB of growth, far below the file's
    // size.
    EXPECT_LT(oddfiles::PeakMemoryKiB() - peakBefore, 256 * 1024) << "the file was read into memory";

    // The limit: a dump with anything after its track (never looked at) up
    // to the limit is read; one byte more is refused.
    ASSERT_EQ(dev.SaveProgramFile(4, t.dir / "p.prg"), 0);
    Bytes padded = velktest::ReadAll(t.dir / "p.prg");
    // Zero bytes fill the file up to exactly kMaxFileSize. The dump at the start still loads.
    padded.resize(MDevDumpFileReader::kMaxFileSize);
    velktest::WriteAll(t.dir / "padded.prg", padded);
    EXPECT_EQ(dev.LoadProgramFileToEdit(t.dir / "padded.prg"), &dev.GetEditBuffer());
    EXPECT_EQ(dev.GetEditBuffer().ToBytes(), dev.GetZEPHAProgram(4)->ToBytes());
    // One byte past the limit is enough for MErrFileTooLarge.
    padded.push_back(0);
    velktest::WriteAll(t.dir / "padded.prg", padded);
    EXPECT_EQ(dev.LoadProgramFileAndSend(3, t.dir / "padded.prg"), MErrFileTooLarge);
}

TEST(MDevDumpFile, GlobalFileLeavesTheWriteProtectWordAlone) {
    Loaded t(B);
    ASSERT_EQ(t.Dev().GetWriteProtect(), 0);
    MDevGlobalData global{};
    // The byte of the global record that, as this test sets it up, turns write protection on.
    global[5] = 0x01;  // write protect on
    velktest::WriteAll(t.dir / "wp.glb",
                       DevDumpFileBytes(AfterF0(Messages::GlobalDump(0, t.Dev().GetModelInfo(), global))));
    ASSERT_NE(t.Dev().LoadGlobalFileToEdit(t.dir / "wp.glb"), nullptr);
    // The device keeps the write protect state the synth reported, 0 here, and ignores the file's.
    EXPECT_EQ(t.Dev().GetWriteProtect(), 0);
}

TEST(MDevDumpFile, BrontiselSetupFileLeavesTheWriteProtectWordAlone) {
    for (bool synthProtected : {false, true}) {
        SCOPED_TRACE(synthProtected ? "synth protected" : "synth unprotected");
        DevRig rig(B);
        velktest::TempDir dir;
        rig.Synth().SetWriteProtect(synthProtected);
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(rig.ReceiveAll());
        ASSERT_EQ(rig.Dev().GetWriteProtect(), synthProtected ? 1 : 0);
        // The file says the opposite of what the synth reported.
        Bytes payload(static_cast<std::size_t>(128) * Messages::kProgramRecordSize +
                      Messages::kGlobalRecordSize);
        // The file claims the opposite of the synth, so a write protect state copied from the file
        // would flip the checked value in either case.
        payload[Messages::kAllDataGlobalOffset + 5] = synthProtected ? 0x00 : 0x01;
        payload[Messages::kAllDataGlobalOffset + 1] = 7;  // master transpose: the global was taken
        velktest::WriteAll(dir / "wp.set",
                           DevDumpFileBytes(AfterF0(Messages::AllDataDumpBrontisel(0, payload))));
        ASSERT_EQ(rig.Dev().LoadAllFileAndSend(dir / "wp.set"), 0);
        rig.Settle();
        // A transpose of 7 proves the global part of the file was applied, while the write protect
        // state stayed as the synth reported it.
        EXPECT_EQ(rig.Dev().GetDeviceGlobal().GetParam(1), 7);
        EXPECT_EQ(rig.Dev().GetWriteProtect(), synthProtected ? 1 : 0);
    }
}

TEST(MDevDumpFile, SetupFileOneByteShortLeavesTheAllDataSizeAlone) {
    // Live, the short dump records its size; a refused file changes nothing.
    Loaded t(S);
    // A Brontisel-form setup, all zero bytes, loaded on an S device.
    const Bytes full = AfterF0(Messages::AllDataDumpBrontisel(
        0,
        Bytes(static_cast<std::size_t>(128) * Messages::kProgramRecordSize + Messages::kGlobalRecordSize)));
    Bytes cut = full;
    cut.erase(cut.end() - 2);
    velktest::WriteAll(t.dir / "cut.set", DevDumpFileBytes(cut));
    EXPECT_EQ(t.Dev().LoadAllFileAndSend(t.dir / "cut.set"), MDevDesc::kDumpNotApplied);
    // The size recorded when ReceiveAll took the S's own dump stays in place. A live short dump
    // would have overwritten it (see the transfer tests).
    EXPECT_EQ(t.Dev().GetModelInfo().lastAllDataSize, Messages::kPackedAllDataSizeBrontiselS);
}

TEST(MDevDumpFile, EveryTruncatedFileIsRefused) {
    Loaded t(B);
    ASSERT_EQ(t.Dev().SaveProgramFile(7, t.dir / "p.prg"), 0);
    ASSERT_EQ(t.Dev().SaveGlobalFile(0, t.dir / "g.glb"), 0);
    ASSERT_EQ(t.Dev().SaveAllFile(t.dir / "s.set"), 0);
    MDevDescZEPHA& dev = t.Dev();
    const MDevProgramData edit = dev.GetEditBuffer().ToBytes();
    const MDevGlobalData working = dev.GetWorkingGlobal().ToBytes();
    const auto sent = t.Sent();
    struct File {
        const char* name;
        std::size_t stride;  // the setup file is sampled, the others taken whole
    };
    for (const File& f : {File{"p.prg", 1}, File{"g.glb", 1}, File{"s.set", 211}}) {
        SCOPED_TRACE(f.name);
        const Bytes whole = velktest::ReadAll(t.dir / f.name);
        // Every length from 0 to size-1 within the last 64 bytes. Before that, every stride-th
        // length: for the setup file of 37422 bytes that means 0, 211, 422 and so on.
        for (std::size_t n = 0; n < whole.size(); n += (whole.size() - n <= 64 ? 1 : f.stride)) {
            velktest::WriteAll(t.dir / "cut",
                               Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
            // ASSERT stops at the first length that is accepted, and the << n names that length.
            ASSERT_EQ(dev.LoadProgramFileToEdit(t.dir / "cut"), nullptr) << n;
            ASSERT_EQ(dev.LoadGlobalFileToEdit(t.dir / "cut"), nullptr) << n;
            // Only a non-zero result is required, since a cut file may fail in several ways.
            ASSERT_NE(dev.LoadAllFileAndSend(t.dir / "cut"), 0) << n;
        }
    }
    t.rig.Settle();
    EXPECT_EQ(t.Sent(), sent);
    EXPECT_EQ(dev.GetEditBuffer().ToBytes(), edit);
    EXPECT_EQ(dev.GetWorkingGlobal().ToBytes(), working);
}

namespace otherkind {

// What a load may change: every program, the edit buffer, both globals,
// the flags and the last all-data size.
struct DeviceState {
    std::vector<MDevProgramData> programs;
    MDevProgramData edit{};
    MDevGlobalData working{};
    MDevGlobalData device{};
    // Kept as int, the type that IsDumpReceived and GetWriteProtect return.
    int dumpReceived = 0;
    int writeProtect = 0;
    std::size_t lastAllDataSize = 0;
    // Whether the transfer state reports a change: a refused load must not raise it.
    bool changed = false;

    static DeviceState Of(MDevDescZEPHA& dev) {
        DeviceState s;
        // Covers every program slot of the model, so a refused setup load that wrote any slot
        // would show up.
        for (int i = 0; i < dev.GetProgramCount(); ++i)
            s.programs.push_back(dev.GetZEPHAProgram(i)->ToBytes());
        s.edit = dev.GetEditBuffer().ToBytes();
        s.working = dev.GetWorkingGlobal().ToBytes();
        s.device = dev.GetDeviceGlobal().ToBytes();
        s.dumpReceived = dev.IsDumpReceived();
        s.writeProtect = dev.GetWriteProtect();
        s.lastAllDataSize = dev.GetModelInfo().lastAllDataSize;
        s.changed = dev.GetTransferState().IsChanged();
        return s;
    }
    // The defaulted comparison checks every field, including each program's bytes.
    bool operator==(const DeviceState&) const = default;
};

// The order matters: static_cast<int>(kind) picks the file from files[] in the test below, so it
// must stay Program, Global, All.
enum class Kind { Program, Global, All };

const char* NameOf(Kind k) {
    return k == Kind::Program ? "program file" : k == Kind::Global ? "global file" : "setup file";
}

struct Loader {
    const char* name;
    Kind kind;  // the one dump kind it applies
    // The load's outcome: 0 success, else the code (47 or null reported as 47).
    int (*load)(MDevDescZEPHA&, const std::filesystem::path&);
};

// Turns the loads into an editor, which return pointers, into the same code that the sending loads
// report on refusal.
int AsCode(const MDevDescProgram* p) { return p != nullptr ? 0 : MDevDesc::kDumpNotApplied; }

const Loader kLoaders[] = {
    {"LoadProgramFileToEdit", Kind::Program,
     [](MDevDescZEPHA& d, const std::filesystem::path& p) { return AsCode(d.LoadProgramFileToEdit(p)); }},
    {"LoadProgramFileAndSend(3)", Kind::Program,
     [](MDevDescZEPHA& d, const std::filesystem::path& p) { return d.LoadProgramFileAndSend(3, p); }},
    {"LoadProgramFileAndSend(-1)", Kind::Program,
     [](MDevDescZEPHA& d, const std::filesystem::path& p) { return d.LoadProgramFileAndSend(-1, p); }},
    {"LoadGlobalFileToEdit", Kind::Global,
     [](MDevDescZEPHA& d, const std::filesystem::path& p) { return AsCode(d.LoadGlobalFileToEdit(p)); }},
    {"LoadGlobalFileAndSend(0)", Kind::Global,
     [](MDevDescZEPHA& d, const std::filesystem::path& p) { return d.LoadGlobalFileAndSend(0, p); }},
    {"LoadAllFileAndSend", Kind::All,
     [](MDevDescZEPHA& d, const std::filesystem::path& p) { return d.LoadAllFileAndSend(p); }},
};

TEST(MDevDumpFile, LoaderGivenAnotherKindOfDumpChangesAndSendsNothing) {
    for (SimModel model : kModels) {
        SCOPED_TRACE(::NameOf(model));
        Loaded t(model);
        MDevDescZEPHA& dev = t.Dev();
        // Valid files of every kind, saved from the received device.
        dev.GetDeviceGlobal().SetParam(1, 5, 0);
        dev.GetWorkingGlobal().SetParam(1, 6, 0);
        const std::filesystem::path files[] = {t.dir / "p.prg", t.dir / "g.glb", t.dir / "s.set"};
        ASSERT_EQ(dev.SaveProgramFile(3, files[0]), 0);
        ASSERT_EQ(dev.SaveGlobalFile(-1, files[1]), 0);
        ASSERT_EQ(dev.SaveAllFile(files[2]), 0);

        for (const Loader& loader : kLoaders) {
            for (Kind kind : {Kind::Program, Kind::Global, Kind::All}) {
                if (kind == loader.kind) continue;
                SCOPED_TRACE(std::string(loader.name) + " with a " + NameOf(kind));
                // A device whose every part differs from the files.
                dev.Initialize();
                dev.GetEditBuffer().SetName("Edit");
                dev.GetDeviceGlobal().SetParam(1, 9, 0);
                dev.GetWorkingGlobal().SetParam(1, 10, 0);
                ASSERT_EQ(dev.IsDumpReceived(), 0);
                const DeviceState before = DeviceState::Of(dev);
                const auto sent = t.Sent();
                // Each loader gets the files of both other kinds, never its own.
                EXPECT_EQ(loader.load(dev, files[static_cast<int>(kind)]), MDevDesc::kDumpNotApplied);
                t.rig.Settle();
                EXPECT_EQ(t.Sent(), sent) << "a refused load sent something";
                EXPECT_TRUE(DeviceState::Of(dev) == before) << "a refused load changed the device";
                // Idle shows that no transfer was left waiting for a reply.
                EXPECT_EQ(dev.GetTransferState().GetStep(), MDevTransferState::Step::Idle)
                    << "a refused load armed a transfer";
            }
        }
    }
}

}  // namespace otherkind

}  // namespace
