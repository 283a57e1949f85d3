// The plug-in file copied beside a stand-in effect that logs every request, to see what the render path and the
// objects' teardown send to the effect; and copied alone, to see what an instance without its effect passes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "aax/bridge/tests/layout/LayoutSupport.h"
#include "hosts/aax/Instance.h"
#include "hosts/aax/PluginSession.h"
#include "platform/Library.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using layouttest::readLines;
using layouttest::setEnvironment;

size_t countPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& line : lines)
        count += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return count;
}

// The plug-in file copied alone into a bundle of its own in folder; its path.
fs::path placedPlugin(const scratchtest::ScratchFolder& folder)
{
    const fs::path bundle = folder.path() / "Qor Kalvenor.aaxplugin" / "Contents" / "x64";
    fs::create_directories(bundle);
    const fs::path plugin = bundle / fs::path(QOR_AAXPLUGIN_PATH).filename();
    fs::copy_file(QOR_AAXPLUGIN_PATH, plugin);
    return plugin;
}

TEST(FakeEffectLayout, ShorterBlocksLeaveTheEffectRunningAndALongerOneRestartsItOnce)
{
    scratchtest::ScratchFolder folder;
    const fs::path plugin = placedPlugin(folder);
    fs::copy_file(QOR_FAKE_MAIN_ONLY_PATH, plugin.parent_path() / platform::Library::fileName("Qor Kalvenor"));
    const fs::path log = folder.path() / "requests.txt";
    setEnvironment("QOR_FAKE_EFFECT_LOG", log.string());

    // Kept for the life of the program, as a host keeps a plug-in file it has registered.
    static aaxkit::PluginSession session;
    ASSERT_TRUE(session.open(plugin.string())) << session.error();
    aaxkit::Instance instance(session, 2);
    ASSERT_TRUE(instance.ok()) << instance.error();
    const size_t restartsAfterSetUp = countPrefix(readLines(log), "11 ");

    for (int length : {512, 256, 1024, 512})
    {
        std::vector<std::vector<float>> in(2, std::vector<float>(static_cast<size_t>(length), 0.25f));
        std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(length)));
        instance.render(in, out);
    }
    EXPECT_EQ(countPrefix(readLines(log), "11 "), restartsAfterSetUp) << "no restart up to the prepared length";

    std::vector<std::vector<float>> in(2, std::vector<float>(2048, 0.25f));
    std::vector<std::vector<float>> out(2, std::vector<float>(2048));
    instance.render(in, out);
    instance.render(in, out);
    const std::vector<std::string> lines = readLines(log);
    EXPECT_EQ(countPrefix(lines, "11 "), restartsAfterSetUp + 1);
    EXPECT_EQ(countPrefix(lines, "11 2048 2048"), 1u);
}

// An instance whose effect failed to load passes sound unchanged in every configuration: every output carries its
// input, and an output beyond the inputs carries input 0, as the bypass does.
TEST(FakeEffectLayout, WithoutItsEffectEveryOutputCarriesTheInput)
{
    scratchtest::ScratchFolder folder;
    const fs::path plugin = placedPlugin(folder);
    // The plug-in's message that it could not load its effect goes to a file, not into a window that waits.
    const fs::path messages = folder.path() / "messages.txt";
    setEnvironment("QOR_MESSAGE_LOG", messages.string());

    static aaxkit::PluginSession session;
    ASSERT_TRUE(session.open(plugin.string())) << session.error();
    for (int configuration = 0; configuration < 3; ++configuration)
    {
        SCOPED_TRACE(configuration);
        aaxkit::Instance instance(session, configuration);
        ASSERT_TRUE(instance.ok()) << instance.error();
        int32_t count = 0;
        ASSERT_EQ(instance.parameters().GetParameterCount(&count), 0);
        ASSERT_EQ(count, 1) << "the bypass alone: no effect was loaded";
        std::vector<std::vector<float>> in(static_cast<size_t>(instance.inputs()), std::vector<float>(512));
        for (size_t c = 0; c < in.size(); ++c)
            for (size_t i = 0; i < 512; ++i)
                in[c][i] = 0.37f * std::sin(0.05f * static_cast<float>(i * (c + 1)));
        std::vector<std::vector<float>> out(static_cast<size_t>(instance.outputs()), std::vector<float>(512, 99.0f));
        instance.render(in, out);
        for (size_t c = 0; c < out.size(); ++c)
            EXPECT_EQ(out[c], in[std::min(c, in.size() - 1)]) << "output " << c;
    }
    EXPECT_EQ(countPrefix(readLines(messages), "\tCant Load "), 3u) << "one message per instance";
    setEnvironment("QOR_MESSAGE_LOG", "");
}

}  // namespace
