// The library's proxies of the host's services: what reaches the host's tables, and the fixed answers when the host
// lacks an interface.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "aax/library/AAX_VAutomationDelegate.h"
#include "aax/library/AAX_VCollection.h"
#include "aax/library/AAX_VController.h"
#include "aax/library/AAX_VHostServices.h"
#include "aax/library/AAX_VTransport.h"
#include "aax/library/AAX_VViewContainer.h"
#include "aax/library/HostInterface.h"
#include "hosts/aax/DescriptionHost.h"
#include "hosts/aax/InstanceContext.h"

namespace {

// Do-nothing callbacks. The tests check that their addresses reach the host unchanged.
void noRender(acf::RenderContext* const*, const void*) {}
void* noFactory() { return nullptr; }

TEST(DescriptionProxies, PassArgumentsAndReplaceProxiesByTheirHostInterfaces)
{
    aaxkit::DescriptionHost host;
    {
        // The collection proxy wraps the host's unknown. Each New... call below makes another
        // proxy over a new host object.
        AAX_VCollection collection(host.unknown());
        AAX_IEffectDescriptor* effect = collection.NewEffectDescriptor();
        AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
        AAX_IPropertyMap* properties = component->NewPropertyMap();
        // Property 11 and its value travel unchanged; the test reads them back from the host's map
        // further down.
        EXPECT_EQ(properties->AddProperty(11, 0x516F7261), 0);
        EXPECT_EQ(component->AddAudioIn(0), 0);
        EXPECT_EQ(component->AddAudioOut(1), 0);
        EXPECT_EQ(component->AddAudioBufferLength(2), 0);
        EXPECT_EQ(component->AddDataInPort(3, 4, 1), 0);
        EXPECT_EQ(component->AddPrivateData(4, 8, 0), 0);
        // The proxy passes the host's own map in place of the map proxy. The host-side check on
        // processes[0].properties relies on this.
        EXPECT_EQ(component->AddProcessProc(&noRender, properties), 0);
        EXPECT_EQ(effect->AddComponent(component), 0);
        EXPECT_EQ(effect->AddName("Qor Kalvenor"), 0);
        EXPECT_EQ(effect->AddCategory(2), 0);
        EXPECT_EQ(effect->AddProcPtr(&noFactory, acf::kProcEffectGui), 0);
        EXPECT_EQ(effect->AddResourceInfo(1, "Qor Kalvenor.dpm.xml"), 0);
        EXPECT_EQ(collection.AddEffect("\"id\"", effect), 0);
        EXPECT_EQ(collection.SetManufacturerName("QorVelmont"), 0);
        EXPECT_EQ(collection.AddPackageName("Qor Kalvenor"), 0);
        EXPECT_EQ(collection.SetPackageVersion(0x10000), 0);

        // at(0) throws if no collection was made, instead of reading out of range.
        const aaxkit::Collection& c = *host.collections().at(0);
        ASSERT_EQ(c.effects.size(), 1u);
        const aaxkit::EffectDescriptor& e = *c.effects[0].descriptor;
        EXPECT_EQ(c.manufacturer, "QorVelmont");
        EXPECT_EQ(c.packageNames, std::vector<std::string>{"Qor Kalvenor"});
        EXPECT_EQ(c.packageVersion, 0x10000u);
        EXPECT_EQ(e.names, std::vector<std::string>{"Qor Kalvenor"});
        EXPECT_EQ(e.categories, std::vector<uint32_t>{2});
        EXPECT_EQ(e.factory(acf::kProcEffectGui), &noFactory);
        ASSERT_EQ(e.resources.size(), 1u);
        EXPECT_EQ(e.resources[0].second, "Qor Kalvenor.dpm.xml");
        ASSERT_EQ(e.components.size(), 1u);
        const aaxkit::ComponentDescriptor& d = *e.components[0];
        // Five fields, in call order: audio in, audio out, buffer length, data-in port and private
        // data. Indexes 3 and 4 are the last two.
        ASSERT_EQ(d.fields.size(), 5u);
        EXPECT_EQ(d.fields[3].kind, "data-in");
        EXPECT_EQ(d.fields[3].size, 4);
        EXPECT_EQ(d.fields[3].option, 1);
        EXPECT_EQ(d.fields[4].kind, "private-data");
        EXPECT_EQ(d.fields[4].size, 8);
        ASSERT_EQ(d.processes.size(), 1u);
        EXPECT_EQ(d.processes[0].callback, &noRender);
        // The host holds its own map object, not the proxy, and that map answers property 11.
        ASSERT_NE(d.processes[0].properties, nullptr);
        int32_t manufacturer = 0;
        EXPECT_TRUE(d.processes[0].properties->get(11, &manufacturer));
        EXPECT_EQ(manufacturer, 0x516F7261);
    }
    // Destroying the collection destroyed its descriptors and maps, and every host reference went back.
    EXPECT_EQ(host.referencesHeld(), 0);
}

TEST(DescriptionProxies, NullHostUnknownAnswersMissingEverywhereAndStillMakesProxies)
{
    // A null host unknown: every proxy is still made, but each operation returns -20004.
    AAX_VCollection collection(nullptr);
    AAX_IEffectDescriptor* effect = collection.NewEffectDescriptor();
    ASSERT_NE(effect, nullptr);
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    ASSERT_NE(component, nullptr);
    AAX_IPropertyMap* properties = collection.NewPropertyMap();
    ASSERT_NE(properties, nullptr);

    EXPECT_EQ(collection.AddEffect("id", effect), -20004);
    EXPECT_EQ(collection.SetManufacturerName("m"), -20004);
    EXPECT_EQ(collection.AddPackageName("p"), -20004);
    EXPECT_EQ(collection.SetPackageVersion(1), -20004);
    EXPECT_EQ(effect->AddName("n"), -20004);
    EXPECT_EQ(effect->AddCategory(2), -20004);
    EXPECT_EQ(effect->AddProcPtr(&noFactory, 0), -20004);
    EXPECT_EQ(effect->AddResourceInfo(1, "f"), -20004);
    EXPECT_EQ(effect->AddComponent(component), -20004);
    EXPECT_EQ(component->AddAudioIn(0), -20004);
    EXPECT_EQ(component->AddDataInPort(3, 4, 1), -20004);
    EXPECT_EQ(component->AddPrivateData(4, 8, 0), -20004);
    EXPECT_EQ(component->AddProcessProc(&noRender, properties), -20004);
    EXPECT_EQ(properties->AddProperty(11, 1), -20004);
    int32_t value = 7;
    // The lookup fails and leaves value at 7, untouched.
    EXPECT_FALSE(properties->GetProperty(11, &value));
    EXPECT_EQ(value, 7);
    void* definition = &value;
    // The definition query also fails, with the same code.
    EXPECT_EQ(collection.GetPluginDefinition(&definition), -20004);
}

TEST(DescriptionProxies, AddEffectWithoutDescriptorAnswersMissingWithoutCallingTheHost)
{
    aaxkit::DescriptionHost host;
    AAX_VCollection collection(host.unknown());
    // Clearing the log lets the count below see only what AddEffect does.
    host.log().clear();
    // A null descriptor is refused before anything reaches the host, so the log has no collection
    // entries.
    EXPECT_EQ(collection.AddEffect("\"id\"", nullptr), -20004);
    EXPECT_EQ(host.log().count("collection."), 0u);
}

TEST(DescriptionProxies, DuplicatePropertyMapCopiesNumbersTenToThreeHundredFiftyOne)
{
    aaxkit::DescriptionHost host;
    AAX_VCollection collection(host.unknown());
    AAX_IComponentDescriptor* component = collection.NewEffectDescriptor()->NewComponentDescriptor();
    AAX_IPropertyMap* original = component->NewPropertyMap();
    // Properties 9 and 352 lie just outside the copied range, 10 and 351 are its ends, and 60 lies
    // inside it.
    const std::pair<uint32_t, int32_t> held[] = {{9, 1}, {10, 2}, {60, 3}, {351, 4}, {352, 5}};
    for (const auto& property : held)
        original->AddProperty(property.first, property.second);
    AAX_IPropertyMap* copy = component->DuplicatePropertyMap(original);
    // The duplicate is a new map, not the original handed back.
    ASSERT_NE(copy, original);
    struct Case
    {
        uint32_t number;
        bool copied;
        int32_t value;
    } cases[] = {{9, false, 0}, {10, true, 2}, {60, true, 3}, {351, true, 4}, {352, false, 0}};
    for (const Case& c : cases)
    {
        // value is reset for each case, so a property that was not copied shows 0.
        int32_t value = 0;
        EXPECT_EQ(copy->GetProperty(c.number, &value), c.copied) << c.number;
        EXPECT_EQ(value, c.value) << c.number;
    }
}

TEST(DescriptionProxies, MissingSecondInterfacesLeaveThePrimaryWorking)
{
    aaxkit::DescriptionOptions options;
    // The host refuses every second interface identifier.
    options.secondInterfaces = false;
    aaxkit::DescriptionHost host(options);
    {
        AAX_VCollection collection(host.unknown());
        AAX_IPropertyMap* properties = collection.NewPropertyMap();
        EXPECT_EQ(properties->AddProperty(12, 5), 0);
        // The one query in the log is the refused request for the second identifier. AddProperty
        // still succeeds through the primary interface.
        EXPECT_EQ(host.log().count("properties.query"), 1u);  // the second identifier, refused
    }
    // Leaving the scope destroyed the proxies and gave back every host reference, including on the
    // refused path.
    EXPECT_EQ(host.referencesHeld(), 0);
}

TEST(InstanceProxies, ForwardToTheContextsInterfaces)
{
    aaxkit::InstanceContext context;
    // The test sets values on the context's host objects and then reads them back through the
    // proxies.
    context.controller().sampleRate = 48000.0f;
    context.controller().inputStem = 0x00000001;
    context.transport().tempo = 97.5;
    context.transport().frameRateCode = 7;
    context.transport().frameOffset = 23976;
    {
        AAX_VController controller(context.context());
        float rate = 0;
        uint32_t in = 0, out = 0;
        EXPECT_EQ(controller.QuerySampleRate(&rate), 0);
        EXPECT_EQ(rate, 48000.0f);
        EXPECT_EQ(controller.QueryInputStem(&in), 0);
        EXPECT_EQ(controller.QueryOutputStem(&out), 0);
        EXPECT_EQ(in, 0x00000001u);
        // The output stem was not set above, so this is the value the context starts with.
        EXPECT_EQ(out, 0x00010002u);
        EXPECT_EQ(controller.ReportLatency(12), 0);
        const uint8_t bytes[4] = {1, 0, 0, 0};
        // The four bytes are copied into the host's packet record and compared byte by byte.
        EXPECT_EQ(controller.PostPacket(3, bytes, 4), 0);
        ASSERT_EQ(context.controller().packets.size(), 1u);
        EXPECT_EQ(context.controller().packets[0].bytes, std::vector<uint8_t>(bytes, bytes + 4));
        EXPECT_EQ(context.controller().latencies, std::vector<int32_t>{12});

        AAX_VTransport transport(context.context());
        double tempo = 0;
        int32_t code = 0;
        int64_t offset = 0;
        // playing starts true, so the false answer shows the proxy wrote it.
        bool playing = true;
        EXPECT_EQ(transport.QueryTempo(&tempo), 0);
        EXPECT_EQ(tempo, 97.5);
        EXPECT_EQ(transport.QueryPlaying(&playing), 0);
        EXPECT_FALSE(playing);
        EXPECT_EQ(transport.QueryFrameRate(&code, &offset), 0);
        EXPECT_EQ(code, 7);
        EXPECT_EQ(offset, 23976);

        AAX_VAutomationDelegate automation(context.context());
        // Six calls in this order. The host records one event for each, of the kind listed at the
        // same index in kinds.
        EXPECT_EQ(automation.RegisterParameter("8"), 0);
        EXPECT_EQ(automation.PostTouchRequest("8"), 0);
        EXPECT_EQ(automation.PostSetValueRequest("8", 0.25), 0);
        EXPECT_EQ(automation.PostReleaseRequest("8"), 0);
        EXPECT_EQ(automation.PostCurrentValue("8", 0.25), 0);
        EXPECT_EQ(automation.UnregisterParameter("8"), 0);
        const char* kinds[] = {"register", "touch", "post", "release", "current", "unregister"};
        ASSERT_EQ(context.automation().events.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
        {
            EXPECT_EQ(context.automation().events[i].kind, kinds[i]);
            EXPECT_EQ(context.automation().events[i].id, "8");
        }
        // Only the set-value request is checked for its value.
        EXPECT_EQ(context.automation().events[2].value, 0.25);
    }
    // The proxies were destroyed at the end of the scope, and every context reference went back.
    EXPECT_EQ(context.referencesHeld(), 0);
}

TEST(InstanceProxies, MissingInterfacesAnswerTheirFixedCodes)
{
    aaxkit::ContextOptions options;
    // All four interfaces are off, so the proxies find none of them.
    options.controller = false;
    options.transport = false;
    options.transport2 = false;
    options.automation = false;
    aaxkit::InstanceContext context(options);
    AAX_VController controller(context.context());
    float rate = 1;
    uint32_t stem = 0;
    EXPECT_EQ(controller.QuerySampleRate(&rate), -20004);
    EXPECT_EQ(controller.QueryInputStem(&stem), -20004);
    EXPECT_EQ(controller.QueryOutputStem(&stem), -20004);
    EXPECT_EQ(controller.ReportLatency(1), -20004);
    EXPECT_EQ(controller.PostPacket(3, &stem, 4), -20004);

    AAX_VTransport transport(context.context());
    double tempo = 0;
    int32_t a = 0, b = 0;
    bool flag = false;
    int64_t x = 0, y = 0;
    EXPECT_EQ(transport.QueryTempo(&tempo), -20004);
    EXPECT_EQ(transport.QueryMeter(&a, &b), -20004);
    EXPECT_EQ(transport.QueryPlaying(&flag), -20004);
    EXPECT_EQ(transport.QueryTickPosition(&x), -20004);
    EXPECT_EQ(transport.QueryLoop(&flag, &x, &y), -20004);
    EXPECT_EQ(transport.QuerySamplePosition(&x), -20004);
    // These two return -20009 instead of -20004. The next test ties them to the second transport
    // interface.
    EXPECT_EQ(transport.QuerySelectionStart(&x), -20009);
    EXPECT_EQ(transport.QueryFrameRate(&a, &x), -20009);

    AAX_VAutomationDelegate automation(context.context());
    EXPECT_EQ(automation.RegisterParameter("0"), -20004);
    EXPECT_EQ(automation.PostTouchRequest("0"), -20004);
    EXPECT_EQ(automation.PostSetValueRequest("0", 1.0), -20004);
    EXPECT_EQ(automation.PostReleaseRequest("0"), -20004);
    EXPECT_EQ(automation.PostCurrentValue("0", 1.0), -20004);
    EXPECT_EQ(automation.UnregisterParameter("0"), -20004);

    // A view container proxy that has never been given a host interface.
    AAX_VViewContainer views;
    // With no host interface, the type is 0, the pointer is null, and resizing still returns 0.
    EXPECT_EQ(views.GetType(), 0);
    EXPECT_EQ(views.GetPtr(), nullptr);
    EXPECT_EQ(views.SetViewSize({300.0f, 400.0f}), 0);
}

TEST(InstanceProxies, TransportWithoutSecondInterfaceAnswersNotSupportedForItsOperations)
{
    aaxkit::ContextOptions options;
    options.transport2 = false;
    aaxkit::InstanceContext context(options);
    AAX_VTransport transport(context.context());
    int64_t sample = 0;
    int32_t code = 0;
    double tempo = 0;
    // The primary transport still answers; only the second interface's operations fail.
    EXPECT_EQ(transport.QueryTempo(&tempo), 0);
    EXPECT_EQ(transport.QuerySelectionStart(&sample), -20009);
    EXPECT_EQ(transport.QueryFrameRate(&code, &sample), -20009);
}

TEST(InstanceProxies, ViewContainerFilledByItsCreatorIsReleasedWithTheProxy)
{
    aaxkit::InstanceContext context;
    int window = 0;
    context.views().view = &window;
    {
        AAX_VViewContainer views;
        // hostref::query fills the proxy's host-interface slot directly, as its creator would. The
        // proxy's destructor gives the reference back, which the last check confirms.
        ASSERT_EQ(hostref::query(context.viewContainer(), acf::kIidViewContainer, views.HostInterfaceSlot()), 0);
        EXPECT_EQ(views.GetType(), acf::kViewNativeWindow);
        EXPECT_EQ(views.GetPtr(), &window);
        // The size goes in vertical first: {240, 320} is recorded as vertical 240 and horizontal
        // 320.
        EXPECT_EQ(views.SetViewSize({240.0f, 320.0f}), 0);
        ASSERT_EQ(context.views().sizes.size(), 1u);
        EXPECT_EQ(context.views().sizes[0].vertical, 240.0f);
        EXPECT_EQ(context.views().sizes[0].horizontal, 320.0f);
    }
    EXPECT_EQ(context.referencesHeld(), 0);
}

}  // namespace

namespace {

// Every operation the proxies only pass through: the host's slot of that number gets the words unchanged (a property
// map as its host interface), and its result comes back unchanged.
TEST(ProxyTables, PassThroughOperationsReachTheirHostSlotsUnchanged)
{
    // The description host serves the collection, descriptors and host services. The instance
    // context serves the controller, transport, automation and views.
    aaxkit::DescriptionHost host;
    aaxkit::InstanceContext context;
    // Six separate words whose addresses serve as easily told-apart arguments. Each host object
    // records the words it receives.
    int words[6] = {};
    void* const a = &words[0];
    void* const b = &words[1];
    void* const c = &words[2];
    void* const d = &words[3];
    void* const e = &words[4];
    void* const f = &words[5];
    AAX_VCollection collection(host.unknown());
    auto* effect = static_cast<AAX_VEffectDescriptor*>(collection.NewEffectDescriptor());
    auto* component = static_cast<AAX_VComponentDescriptor*>(effect->NewComponentDescriptor());
    auto* properties = static_cast<AAX_VPropertyMap*>(component->NewPropertyMap());
    AAX_VHostServices services(host.unknown());
    AAX_VController controller(context.context());
    AAX_VTransport transport(context.context());
    AAX_VAutomationDelegate automation(context.context());
    AAX_VViewContainer views;
    ASSERT_EQ(hostref::query(context.viewContainer(), acf::kIidViewContainer, views.HostInterfaceSlot()), 0);
    // The host-side map behind the proxy. Wherever a call passes the properties proxy, the host
    // must receive this pointer instead.
    void* const map = properties->HostInterface();
    // Each host interface pointer is read as the HostObject that records the calls made to it.
    auto object = [](void* hostInterface) { return static_cast<aaxkit::HostObject*>(hostInterface); };

    // name labels failures. target is the host object that must see the call, operation is its
    // slot number, call makes the proxy call, and words are the arguments expected at the host.
    struct Case
    {
        const char* name;
        aaxkit::HostObject* target;
        int operation;
        std::function<AAX_Result()> call;
        std::vector<void*> words;
    };
    // The number in each name differs from the HostOperation number. The operation field and the
    // method number are the host slot. Targets ending in ->second expect the call on the object's
    // second interface, for example "effect 11".
    const Case cases[] = {
        {"collection 7", host.collections()[0], 11, [&] { return collection.HostOperation11(properties); }, {map}},
        {"effect 5", object(effect->HostInterface()), 6, [&] { return effect->HostOperation6(a); }, {a}},
        {"effect 8", object(effect->HostInterface()), 8, [&] { return effect->HostOperation8(properties); }, {map}},
        {"effect 10", object(effect->HostInterface()), 10, [&] { return effect->HostOperation10(a, b, properties); },
         {a, b, map}},
        {"effect 11", object(effect->HostInterface())->second, 11, [&] { return effect->HostOperation11(a, b, c, d); },
         {a, b, c, d}},
        {"component 1", object(component->HostInterface()), 3, [&] { return component->HostOperation3(a); }, {a}},
        {"component 5", object(component->HostInterface()), 8, [&] { return component->HostOperation8(b); }, {b}},
        {"component 6", object(component->HostInterface()), 9, [&] { return component->HostOperation9(c); }, {c}},
        {"component 7", object(component->HostInterface()), 10, [&] { return component->HostOperation10(d); }, {d}},
        {"component 9", object(component->HostInterface()), 12, [&] { return component->HostOperation12(e); }, {e}},
        {"component 11", object(component->HostInterface())->second, 19,
         [&] { return component->HostOperation19(f); }, {f}},
        {"component 12", object(component->HostInterface()), 14, [&] { return component->HostOperation14(a); }, {a}},
        {"component 13", object(component->HostInterface()), 18, [&] { return component->HostOperation18(b); }, {b}},
        {"component 14", object(component->HostInterface()), 15,
         [&] { return component->HostOperation15(a, b, c, d); }, {a, b, c, d}},
        {"component 15", object(component->HostInterface()), 4, [&] { return component->HostOperation4(c); }, {c}},
        {"component 19", object(component->HostInterface()), 17,
         [&] { return component->HostOperation17(a, b, properties, d, e, f); }, {a, b, map, d, e, f}},
        {"property map 3", object(map), 5, [&] { return properties->HostOperation5(a); }, {a}},
        {"property map 4", object(map)->second, 6, [&] { return properties->HostOperation6(b); }, {b}},
        {"host services 1", host.hostServices().back(), 3, [&] { return services.HostOperation3(a); }, {a}},
        {"controller 1", &context.controller(), 3, [&] { return controller.HostOperation3(a); }, {a}},
        {"controller 5", &context.controller(), 7, [&] { return controller.HostOperation7(b); }, {b}},
        {"controller 6", &context.controller(), 8, [&] { return controller.HostOperation8(c); }, {c}},
        {"controller 7", &context.controller(), 9, [&] { return controller.HostOperation9(d); }, {d}},
        {"controller 9", &context.controller(), 11, [&] { return controller.HostOperation11(e); }, {e}},
        {"controller 11", &context.controller2(), 20, [&] { return controller.HostOperation20(f); }, {f}},
        {"controller 12", &context.controller(), 13, [&] { return controller.HostOperation13(a); }, {a}},
        {"controller 13", &context.controller(), 14, [&] { return controller.HostOperation14(b); }, {b}},
        {"controller 14", &context.controller(), 15, [&] { return controller.HostOperation15(c); }, {c}},
        {"controller 15", &context.controller(), 18, [&] { return controller.HostOperation18(d); }, {d}},
        {"controller 16", &context.controller(), 16, [&] { return controller.HostOperation16(e); }, {e}},
        {"controller 17", &context.controller(), 17, [&] { return controller.HostOperation17(f); }, {f}},
        {"controller 18", &context.controller(), 19, [&] { return controller.HostOperation19(a); }, {a}},
        {"controller 19", &context.controller2(), 21, [&] { return controller.HostOperation21(b); }, {b}},
        {"controller 21", &context.controller2(), 23, [&] { return controller.HostOperation23(c); }, {c}},
        {"transport 7", &context.transport(), 9, [&] { return transport.HostOperation9(a); }, {a}},
        {"transport 8", &context.transport(), 10, [&] { return transport.HostOperation10(a, b, c, d, e); },
         {a, b, c, d, e}},
        {"transport 9", &context.transport(), 11, [&] { return transport.HostOperation11(c); }, {c}},
        {"transport 10", &context.transport(), 12, [&] { return transport.HostOperation12(d); }, {d}},
        {"transport 13", &context.transport2(), 15, [&] { return transport.HostOperation15(e); }, {e}},
        {"transport 14", &context.transport2(), 16, [&] { return transport.HostOperation16(f); }, {f}},
        {"automation 7", &context.automation(), 9, [&] { return automation.HostOperation9(a); }, {a}},
        {"view 3", &context.views(), 5, [&] { return views.HostOperation5(a); }, {a}},
        {"view 5", &context.views(), 7, [&] { return views.HostOperation7(b); }, {b}},
        {"view 6", &context.views(), 8, [&] { return views.HostOperation8(c); }, {c}},
        {"view 7", &context.views(), 9, [&] { return views.HostOperation9(d); }, {d}},
    };
    for (const Case& k : cases)
    {
        ASSERT_NE(k.target, nullptr) << k.name;
        // Clearing first means only this call's record is counted.
        k.target->passed.clear();
        // passedResult gives the host's answer for each slot, so equality shows the result came
        // back unchanged.
        EXPECT_EQ(k.call(), aaxkit::passedResult(k.operation)) << k.name;
        EXPECT_EQ(k.target->passed.size(), 1u) << k.name << ": not called through this interface";
        // Skips the field checks when the count is wrong, so that passed[0] is never read from an
        // empty record.
        if (k.target->passed.size() != 1)
            continue;
        EXPECT_EQ(k.target->passed[0].operation, k.operation) << k.name;
        // Where a proxy argument was passed, the host must see map in its place.
        EXPECT_EQ(k.target->passed[0].words, k.words) << k.name;
    }

    // Answers of another shape, both on second interfaces: a yes or no, and an interface pointer through the
    // caller's out word.
    aaxkit::HostObject* map2 = object(map)->second;
    map2->passed.clear();
    object(map)->passed.clear();
    // Operation 7 returns a bool and reaches only the map's second interface, as the two checks
    // below confirm.
    EXPECT_TRUE(properties->HostOperation7(a));
    ASSERT_EQ(map2->passed.size(), 1u);
    EXPECT_EQ(map2->passed[0].operation, 7);
    EXPECT_TRUE(object(map)->passed.empty());
    void* answer = nullptr;
    context.controller().passed.clear();
    // Operation 22 writes the controller's second interface into the caller's word, and the
    // primary interface records nothing.
    EXPECT_EQ(controller.HostOperation22(&answer), aaxkit::passedResult(22));
    EXPECT_EQ(answer, &context.controller2());
    EXPECT_TRUE(context.controller().passed.empty());

    // The second transport answers the position queries with the transport's own values.
    context.transport().selectionStart = 4410;
    // The values are set on the primary transport, yet the queries below go through the second
    // interface and still return them.
    context.transport().frameRateCode = 2;
    int64_t start = 0, offset = -1;
    int32_t code = 0;
    EXPECT_EQ(transport.QuerySelectionStart(&start), 0);
    EXPECT_EQ(transport.QueryFrameRate(&code, &offset), 0);
    EXPECT_EQ(start, 4410);
    EXPECT_EQ(code, 2);
}

// Without the host's interfaces: -20004 for the primary one, -20009 for a second one, and the table's own answers
// (false; 0 or -20009 for the view container; a null pointer written through controller operation 20's word).
TEST(ProxyTables, PassThroughOperationsWithoutTheHostsInterfacesAnswerTheirFixedResults)
{
    int word = 0;
    void* const a = &word;
    // A collection over a null host. Everything made from it below has no host interface.
    AAX_VCollection nothing(nullptr);
    AAX_IEffectDescriptor* effect = nothing.NewEffectDescriptor();
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    AAX_VHostServices services(nullptr);
    aaxkit::ContextOptions none;
    // A chained assignment turns all five interfaces off.
    none.controller = none.controller2 = none.transport = none.transport2 = none.automation = false;
    aaxkit::InstanceContext empty(none);
    AAX_VController controller(empty.context());
    AAX_VTransport transport(empty.context());
    AAX_VAutomationDelegate automation(empty.context());
    AAX_VViewContainer views;

    // Each row's result is computed when the array is initialised, in row order.
    const struct
    {
        const char* name;
        AAX_Result result;
        AAX_Result expected;
    } cases[] = {
        {"collection 7", nothing.HostOperation11(properties), -20004},
        {"effect 5", effect->HostOperation6(a), -20004},
        {"effect 8", effect->HostOperation8(properties), -20004},
        {"effect 10", effect->HostOperation10(a, a, properties), -20004},
        {"effect 11", effect->HostOperation11(a, a, a, a), -20009},
        {"component 1", component->HostOperation3(a), -20004},
        {"component 11", component->HostOperation19(a), -20009},
        {"component 14", component->HostOperation15(a, a, a, a), -20004},
        {"component 19", component->HostOperation17(a, a, properties, a, a, a), -20004},
        {"property map 3", properties->HostOperation5(a), -20004},
        {"property map 4", properties->HostOperation6(a), -20009},
        {"host services 1", services.HostOperation3(a), -20004},
        {"controller 1", controller.HostOperation3(a), -20004},
        {"controller 18", controller.HostOperation19(a), -20004},
        {"controller 11", controller.HostOperation20(a), -20009},
        {"controller 19", controller.HostOperation21(a), -20009},
        {"controller 21", controller.HostOperation23(a), -20009},
        {"transport 8", transport.HostOperation10(a, a, a, a, a), -20004},
        {"transport 13", transport.HostOperation15(a), -20009},
        {"transport 14", transport.HostOperation16(a), -20009},
        {"automation 7", automation.HostOperation9(a), -20004},
        {"view 3", views.HostOperation5(a), -20009},
        {"view 4", views.SetViewSize({1.0f, 1.0f}), 0},
        {"view 7", views.HostOperation9(a), -20009},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
    // Without a host interface, the bool operation returns false.
    EXPECT_FALSE(properties->HostOperation7(a));
    void* answer = &word;
    // When the interface is missing, the out word is cleared to null as well as the call failing.
    EXPECT_EQ(controller.HostOperation22(&answer), -20009);
    EXPECT_EQ(answer, nullptr);

    // A primary interface without its second one: the second's operations alone answer -20009.
    aaxkit::ContextOptions firstOnly;
    // Only the second controller interface is off.
    firstOnly.controller2 = false;
    aaxkit::InstanceContext context(firstOnly);
    AAX_VController half(context.context());
    // Operation 3 still reaches the primary interface and returns the host's answer unchanged.
    EXPECT_EQ(half.HostOperation3(a), aaxkit::passedResult(3));
    answer = &word;
    EXPECT_EQ(half.HostOperation22(&answer), -20009);
    EXPECT_EQ(answer, nullptr);
    // One record, from operation 3. Operation 22 never reached the primary interface.
    EXPECT_EQ(context.controller().passed.size(), 1u);
}

}  // namespace
