// The plug-in file's version: what a host shows for Wrapper.dpm and what the library reads back as the plug-in's
// version text is the product's version, as the effect reports it (its vendor version 1000 reads 1.0.0.0, a digit
// to each part). Only Windows modules carry a version block.
#include "PlugInFile.h"

#include "rtas/tests/bridge/DirectEffect.h"

#include "platform/Module.h"
#include "platform/ModuleInfo.h"
#include "rtas/framework/ModuleInformation.h"

#include <string>

#if defined(_WIN32)
namespace {

std::string Dotted(const rtas::SModuleVersion& version)
{
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.release) + "." + std::to_string(version.build);
}

TEST_F(PlugInFile, ThePlugInFileCarriesTheEffectsVersion)
{
    DirectEffect effect;
    ASSERT_TRUE(effect.loaded());
    const intptr_t vendor = effect.vendorVersion();
    ASSERT_GT(vendor, 0);
    const std::string expected = std::to_string(vendor / 1000) + "." + std::to_string(vendor / 100 % 10) + "." +
                                 std::to_string(vendor / 10 % 10) + "." + std::to_string(vendor % 10);

    rtas::SModuleVersion version;
    ASSERT_TRUE(rtas::GetVersionOfFile(kPlugInPath, &version));
    EXPECT_EQ(Dotted(version), expected) << "the file";

    // The plug-in's own reading: its version text from the module the host loaded.
    void* const kept = platform::moduleHandle();
    platform::setModuleHandle(platform::loadedModule(kPlugInPath));
    ASSERT_NE(platform::moduleHandle(), nullptr);
    char text[rtas::kVersionTextCapacity] = {};
    rtas::GetPlugInVersionText(text, sizeof text);
    platform::setModuleHandle(kept);
    EXPECT_EQ(std::string(text), expected) << "the loaded plug-in";
}

}  // namespace
#endif
