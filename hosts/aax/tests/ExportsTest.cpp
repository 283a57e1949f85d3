// The seven exports, driven through the kit's host unknown (the library linked in; the plug-in file's own exports
// are the same code and have their end-to-end tests).
#include <gtest/gtest.h>

#include <stdexcept>

#include "aax/library/ACFExports.h"
#include "aax/library/AAX_VHostServices.h"
#include "aax/library/CACFUnknown.h"
#include "hosts/aax/DescriptionHost.h"

namespace {

// Chooses how DescribeEffects behaves on its next call, so that one test can drive
// ACFRegisterPlugin through its success, error and exception paths.
enum class Describe
{
    Succeed,
    Fail,
    Throw,
};
// Shared by every test in the file. RegisterPluginCases changes it for each case and puts it back
// to Succeed at the end, so the later tests describe normally.
Describe gDescribe = Describe::Succeed;

}  // namespace

// This function sits outside the anonymous namespace, so it has external linkage.
// RegisterPluginDescribesThroughTheCollection shows that ACFRegisterPlugin reaches it: the effect
// added here shows up in the host's collection.
AAX_Result DescribeEffects(AAX_ICollection* collection)
{
    switch (gDescribe)
    {
    case Describe::Fail:
        // The "description fails" case expects ACFRegisterPlugin to return this same code and to
        // give back no definition.
        return -20004;
    case Describe::Throw:
        // The "description throws" case expects the export to catch this and return
        // acf::kUnexpected, so the exception does not escape.
        throw std::runtime_error("describe");
    case Describe::Succeed:
        break;
    }
    AAX_IEffectDescriptor* effect = collection->NewEffectDescriptor();
    effect->AddName("Sample");
    // The bundle identifier keeps its quotation marks, and the next test reads it back with them.
    return collection->AddEffect("\"com.example.sample\"", effect);
}

namespace {

// One row of the table: how the describe function behaves, the host's options, the result the
// export must give, and whether a definition pointer must come back.
struct RegisterCase
{
    const char* name;
    Describe describe;
    aaxkit::DescriptionOptions options;
    acf::Result expected;
    bool definitionGiven;
};

TEST(Exports, RegisterPluginCases)
{
    aaxkit::DescriptionOptions noDefinition;
    noDefinition.pluginDefinition = false;
    aaxkit::DescriptionOptions nullFactory;
    nullFactory.factoryWithoutPointer = true;
    // noDefinition makes the host offer no plug-in definition. nullFactory makes a factory query
    // succeed without a pointer. Both rows expect failure with definition left null.
    const RegisterCase cases[] = {
        {"described", Describe::Succeed, {}, 0, true},
        {"no plug-in definition", Describe::Succeed, noDefinition, -20004, false},
        {"description fails", Describe::Fail, {}, -20004, false},
        {"description throws", Describe::Throw, {}, acf::kUnexpected, false},
        {"factory query without factory", Describe::Succeed, nullFactory, acf::kUnexpected, false},
    };
    for (const RegisterCase& c : cases)
    {
        // Labels any failure inside the loop with the case name, because all the rows share the
        // same assertions.
        SCOPED_TRACE(c.name);
        gDescribe = c.describe;
        // Each row gets a new host, so reference counts and collections do not carry over from the
        // row before.
        aaxkit::DescriptionHost host(c.options);
        void* definition = nullptr;
        EXPECT_EQ(ACFRegisterPlugin(host.unknown(), &definition), c.expected);
        EXPECT_EQ(definition != nullptr, c.definitionGiven);
        if (definition != nullptr)
        {
            EXPECT_EQ(definition, &host.pluginDefinition());
            // The definition comes back holding a reference for the caller. It is released through
            // the unknown table's release slot, and without that release referencesHeld would not
            // reach zero.
            acf::tableOf<acf::UnknownTable>(definition).release(definition);
        }
        // The collection proxy and everything it made are gone: every reference given back, and the objects the
        // factory made hold only the one each was created with... which the proxies released.
        EXPECT_EQ(host.referencesHeld(), 0);
    }
    // Puts the shared switch back so that tests run after this one describe successfully.
    gDescribe = Describe::Succeed;
}

TEST(Exports, RegisterPluginDescribesThroughTheCollection)
{
    aaxkit::DescriptionHost host;
    void* definition = nullptr;
    ASSERT_EQ(ACFRegisterPlugin(host.unknown(), &definition), 0);
    // Registration made exactly one collection on the host, and the proxy over it filled it in.
    ASSERT_EQ(host.collections().size(), 1u);
    const aaxkit::Collection& collection = *host.collections()[0];
    ASSERT_EQ(collection.effects.size(), 1u);
    EXPECT_EQ(collection.effects[0].bundleIdentifier, "\"com.example.sample\"");
    ASSERT_NE(collection.effects[0].descriptor, nullptr);
    EXPECT_EQ(collection.effects[0].descriptor->names, std::vector<std::string>{"Sample"});
    acf::tableOf<acf::UnknownTable>(definition).release(definition);
}

TEST(Exports, FixedAnswers)
{
    aaxkit::DescriptionHost host;
    void* out = &host;
    // out starts non-null, so the check below proves the export clears it when it refuses.
    EXPECT_EQ(ACFGetClassFactory(host.unknown(), &acf::kClsCollection, &acf::kIidCollection, &out), -20009);
    EXPECT_EQ(out, nullptr);
    out = &host;
    // Registering a component succeeds but hands nothing back; out is reset first for the same
    // reason as above.
    EXPECT_EQ(ACFRegisterComponent(host.unknown(), 0, &out), 0);
    EXPECT_EQ(out, nullptr);
    uint64_t version = 0;
    EXPECT_EQ(ACFGetSDKVersion(&version), 0);
    // The SDK version is a fixed 64-bit constant, compared as a whole.
    EXPECT_EQ(version, 0x00000201007756BFull);
}

// A plug-in object as a factory makes it.
class Counted final : public CACFUnknown
{
};

// The plug-in file may unload only once startup has been undone and no counted object is left
// alive.
TEST(Exports, CanUnloadNowOnlyOnceTheHostReleasedEverything)
{
    aaxkit::DescriptionHost host;
    ASSERT_EQ(ACFStartup(host.unknown()), 0);
    void* definition = nullptr;
    ASSERT_EQ(ACFRegisterPlugin(host.unknown(), &definition), 0);
    acf::tableOf<acf::UnknownTable>(definition).release(definition);

    // The host holds a plug-in object: the file must stay.
    void* object = (new Counted())->GetPrivateUnknown();
    // The private unknown comes out with count 0. This add takes it to 1, and the release below
    // takes it back to 0, which destroys the Counted object.
    acf::tableOf<acf::UnknownTable>(object).addReference(object);
    // A nonzero answer means the file must stay loaded.
    EXPECT_NE(ACFCanUnloadNow(host.unknown()), 0);
    acf::tableOf<acf::UnknownTable>(object).release(object);

    ASSERT_EQ(ACFShutdown(host.unknown()), 0);
    // After shutdown, and with no counted object alive, the answer is 0 and unloading is allowed.
    EXPECT_EQ(ACFCanUnloadNow(host.unknown()), 0);
    EXPECT_EQ(host.referencesHeld(), 0);
}

TEST(Exports, StartupMakesOneHostServicesProxyAndShutdownDeletesIt)
{
    aaxkit::DescriptionHost host;
    // Shutdown before any startup finds no proxy and still succeeds.
    EXPECT_EQ(ACFShutdown(host.unknown()), 0);  // none yet: nothing to do
    EXPECT_EQ(ACFStartup(host.unknown()), 0);
    // A second startup makes no second proxy, as the size check below shows.
    EXPECT_EQ(ACFStartup(host.unknown()), 0);
    EXPECT_EQ(host.hostServices().size(), 1u);
    // AAX_Log sends its text through this global host-services proxy.
    ASSERT_TRUE(AAX_VHostServices::GlobalExists());

    // AAX_Log formats printf-style. The host records the level number it receives for kAAXLogError
    // together with the formatted text.
    EXPECT_EQ(AAX_Log(kAAXLogError, "AAX_CChunkDataParser::GetChunkData ERROR: %s", "overflow"), 0);
    ASSERT_EQ(host.hostServices()[0]->logLines.size(), 1u);
    EXPECT_EQ(host.hostServices()[0]->logLines[0].first, 0x08000000);
    EXPECT_EQ(host.hostServices()[0]->logLines[0].second, "AAX_CChunkDataParser::GetChunkData ERROR: overflow");

    EXPECT_EQ(ACFShutdown(host.unknown()), 0);
    // Shutdown removed the global proxy and gave back its host reference.
    EXPECT_FALSE(AAX_VHostServices::GlobalExists());
    EXPECT_EQ(host.referencesHeld(), 0);
    // Without host services the log sends nothing and succeeds.
    EXPECT_EQ(AAX_Log(kAAXLogError, "%s", "dropped"), 0);
    // The host keeps its record after shutdown, so this still shows only the first line.
    EXPECT_EQ(host.hostServices()[0]->logLines.size(), 1u);
}

TEST(Exports, LogTextIsCutToItsBuffer)
{
    aaxkit::DescriptionHost host;
    ASSERT_EQ(ACFStartup(host.unknown()), 0);
    // 2000 characters, far more than the log text can hold.
    const std::string longText(2000, 'x');
    AAX_Log(1, "%s", longText.c_str());
    ASSERT_EQ(host.hostServices()[0]->logLines.size(), 1u);
    // Only 511 characters arrive, so the text the host receives is bounded whatever the length of
    // the input.
    EXPECT_EQ(host.hostServices()[0]->logLines[0].second.size(), 511u);
    ACFShutdown(host.unknown());
}

TEST(Exports, StartupWithoutFactoryKeepsAProxyThatAnswersMissing)
{
    aaxkit::DescriptionOptions options;
    // The host offers no factory, so the host-services proxy gets no host interface.
    options.factory = false;
    aaxkit::DescriptionHost host(options);
    EXPECT_EQ(ACFStartup(host.unknown()), 0);
    ASSERT_TRUE(AAX_VHostServices::GlobalExists());
    // The proxy exists, but the log call returns -20004 instead of reaching a host.
    EXPECT_EQ(AAX_Log(1, "x"), -20004);
    EXPECT_EQ(ACFShutdown(host.unknown()), 0);
}

}  // namespace
