/*
 * Implements the description pass as the plug-in sees it: a factory whose create call builds
 * collection, effect descriptor, component descriptor, property map and host services objects.
 * Most of their table functions log the call to the shared call log and store the arguments on the
 * object. DescriptionHost owns every object that make creates, in objects_, plus three fixed
 * objects (root, factory, definition) built in the constructor; the options decide which
 * identifiers these answer. Pass-through slots go to the passedN templates, and referencesHeld
 * adds up every count so a test can see what the plug-in still holds.
 */
#include "hosts/aax/DescriptionHost.h"

namespace aaxkit {
namespace {

// A null string becomes "(null)", so logging and storing never build a std::string from a null
// pointer.
std::string text(const char* value)
{
    return value != nullptr ? value : "(null)";
}

// Factory.
acf::Result createInstance(void* self, const acf::Uid* classId, void* outer, const acf::Uid* iid, void** out);
// The table holds the counted-object slots, then createInstance; createInstance is declared above
// so the table can be built before Factory is defined.
const acf::ComponentFactoryTable kFactoryTable = {unknownSlots(), &createInstance};

// Declared here and defined after Factory, because it needs Factory's layout.
DescriptionHost* ownerOf(void* factory);

// Collection.
acf::Result addEffect(void* self, const char* bundle, void* descriptor)
{
    auto* c = objectOf<Collection>(self);
    c->log->add("collection.addEffect " + text(bundle));
    // The descriptor is stored as given, with no reference taken, and static_cast to
    // EffectDescriptor, so it has to be an object this host created.
    c->effects.push_back({text(bundle), static_cast<EffectDescriptor*>(descriptor)});
    return 0;
}
acf::Result setManufacturerName(void* self, const char* name)
{
    auto* c = objectOf<Collection>(self);
    c->log->add("collection.setManufacturerName " + text(name));
    // A later call replaces the name, while package names accumulate.
    c->manufacturer = text(name);
    return 0;
}
acf::Result addPackageName(void* self, const char* name)
{
    auto* c = objectOf<Collection>(self);
    c->log->add("collection.addPackageName " + text(name));
    c->packageNames.push_back(text(name));
    return 0;
}
acf::Result setPackageVersion(void* self, uint32_t version)
{
    auto* c = objectOf<Collection>(self);
    c->log->add("collection.setPackageVersion " + std::to_string(version));
    c->packageVersion = version;
    return 0;
}
// Positional table: the four nullptr entries leave those slots empty, and the last slot is
// pass-through operation 11.
const acf::CollectionTable kCollectionTable = {unknownSlots(), nullptr, nullptr, nullptr, nullptr, &addEffect,
                                               &setManufacturerName, &addPackageName, &setPackageVersion,
                                               &passed1<11>};

// Effect descriptor.
acf::Result addComponent(void* self, void* component)
{
    auto* d = objectOf<EffectDescriptor>(self);
    d->log->add("effect.addComponent");
    // Kept in call order; the static_cast assumes the component came from this host's factory.
    d->components.push_back(static_cast<ComponentDescriptor*>(component));
    return 0;
}
acf::Result addName(void* self, const char* name)
{
    auto* d = objectOf<EffectDescriptor>(self);
    d->log->add("effect.addName " + text(name));
    d->names.push_back(text(name));
    return 0;
}
acf::Result addCategory(void* self, uint32_t bits)
{
    auto* d = objectOf<EffectDescriptor>(self);
    d->log->add("effect.addCategory " + std::to_string(bits));
    d->categories.push_back(bits);
    return 0;
}
acf::Result addProcPtr(void* self, void* factory, uint32_t kind)
{
    auto* d = objectOf<EffectDescriptor>(self);
    d->log->add("effect.addProcPtr " + std::to_string(kind));
    // The void* is reinterpreted as a factory function; EffectDescriptor::factory later finds it
    // by kind, and the first match wins.
    d->procs.push_back({reinterpret_cast<acf::FactoryFunction>(factory), kind});
    return 0;
}
acf::Result addResourceInfo(void* self, uint32_t kind, const char* file)
{
    auto* d = objectOf<EffectDescriptor>(self);
    d->log->add("effect.addResourceInfo " + std::to_string(kind) + " " + text(file));
    d->resources.emplace_back(kind, text(file));
    return 0;
}
// Positional, so the order has to match EffectDescriptorTable: pass-through operations 6, 8, 10
// and 11 sit between the recorded ones.
const acf::EffectDescriptorTable kEffectTable = {unknownSlots(),    &addComponent,    &addName,
                                                 &addCategory,      &passed1<6>,      &addProcPtr,
                                                 &passed1<8>,       &addResourceInfo, &passed3<10>,
                                                 &passed4<11>};

// Component descriptor.
acf::Result addField(void* self, const char* kind, int32_t index, int32_t size, int32_t option)
{
    auto* c = objectOf<ComponentDescriptor>(self);
    // Logged with its kind and index, e.g. addAudioIn(self, 2) logs "component.audio-in 2"; kind
    // always comes from a literal in the wrappers below.
    c->log->add(std::string("component.") + kind + " " + std::to_string(index));
    // The wrappers below pass 0 for size and option when their call has none.
    c->fields.push_back({kind, index, size, option});
    return 0;
}
acf::Result addAudioIn(void* self, int32_t field) { return addField(self, "audio-in", field, 0, 0); }
acf::Result addAudioOut(void* self, int32_t field) { return addField(self, "audio-out", field, 0, 0); }
acf::Result addBufferLength(void* self, int32_t field) { return addField(self, "buffer-length", field, 0, 0); }
acf::Result addDataInPort(void* self, int32_t field, uint32_t size, int32_t kind)
{
    // The unsigned size is narrowed to int32_t so it fits the shared field record.
    return addField(self, "data-in", field, static_cast<int32_t>(size), kind);
}
acf::Result addPrivateData(void* self, int32_t field, int32_t size, int32_t options)
{
    return addField(self, "private-data", field, size, options);
}
acf::Result addProcessProc(void* self, void* callback, void* map)
{
    auto* c = objectOf<ComponentDescriptor>(self);
    c->log->add("component.addProcessProc");
    c->processes.push_back({reinterpret_cast<acf::RenderCallback>(callback), static_cast<PropertyMap*>(map)});
    return 0;
}
// Filled by member name rather than by position; value-initialisation leaves every slot not named
// here null.
acf::ComponentDescriptorTable makeComponentTable()
{
    acf::ComponentDescriptorTable table{};
    table.unknown = unknownSlots();
    table.addAudioIn = &addAudioIn;
    table.addAudioOut = &addAudioOut;
    table.addAudioBufferLength = &addBufferLength;
    table.addDataInPort = &addDataInPort;
    table.addPrivateData = &addPrivateData;
    table.addProcessProc = &addProcessProc;
    table.operation3 = &passed1<3>;
    table.operation4 = &passed1<4>;
    table.operation8 = &passed1<8>;
    table.operation9 = &passed1<9>;
    table.operation10 = &passed1<10>;
    table.operation12 = &passed1<12>;
    table.operation14 = &passed1<14>;
    // Operations 15 and 17 take four and six words; the others take one.
    table.operation15 = &passed4<15>;
    table.operation17 = &passed6<17>;
    table.operation18 = &passed1<18>;
    table.operation19 = &passed1<19>;
    return table;
}
const acf::ComponentDescriptorTable kComponentTable = makeComponentTable();

// Property map.
acf::Bool32 getProperty(void* self, uint32_t number, int32_t* value)
{
    // Reads add no log entry; the bool becomes a 0/1 Bool32.
    return objectOf<PropertyMap>(self)->get(number, value) ? 1 : 0;
}
acf::Result addProperty(void* self, uint32_t number, int32_t value)
{
    auto* m = objectOf<PropertyMap>(self);
    m->log->add("properties.add " + std::to_string(number) + " " + std::to_string(value));
    // Numbers stay unique: an existing number is overwritten in place, e.g. add(3, 1) then add(3,
    // 5) leaves one entry 3 -> 5; a new number is appended.
    for (auto& property : m->properties)
    {
        if (property.first == number)
        {
            property.second = value;
            return 0;
        }
    }
    m->properties.emplace_back(number, value);
    return 0;
}
// Operation 7 returns a Bool32 rather than a Result, so it has its own function that records the
// call and answers 1 instead of passedResult(7).
acf::Bool32 propertyOperation7(void* self, void* a)
{
    recordPassed(self, 7, {a});
    return 1;
}
const acf::PropertyMapTable kPropertyMapTable = {unknownSlots(), &getProperty, &addProperty,
                                                 &passed1<5>,    &passed1<6>,  &propertyOperation7};

// Host services.
acf::Result logLine(void* self, int32_t level, const char* line)
{
    auto* s = objectOf<HostServices>(self);
    s->log->add("services.log " + std::to_string(level) + " " + text(line));
    // logLines is appended under logMutex, so concurrent log calls do not race on it.
    std::lock_guard<std::mutex> lock(s->logMutex);
    s->logLines.emplace_back(level, text(line));
    return 0;
}
const acf::HostServicesTable kServicesTable = {unknownSlots(), &passed1<3>, &logLine};

const acf::UnknownTable kPlainTable = unknownSlots();

// Carries a pointer back to its DescriptionHost, so createInstance, which gets only the self
// pointer, can reach create.
struct Factory : HostObject
{
    Factory(DescriptionHost* host, CallLog* log) : HostObject(&kFactoryTable, log, "factory"), host(host) {}
    DescriptionHost* host;
};

DescriptionHost* ownerOf(void* factory)
{
    // Only valid for the Factory object; self is cast straight to it.
    return static_cast<Factory*>(factory)->host;
}

acf::Result createInstance(void* self, const acf::Uid* classId, void* outer, const acf::Uid* iid, void** out)
{
    *out = ownerOf(self)->create(*classId, *iid);
    // outer is ignored. For any class and interface pair that create does not know, *out is null
    // and the result is kNoInterface.
    return *out != nullptr ? 0 : acf::kNoInterface;
}

}  // namespace

// Linear search. addProperty keeps numbers unique, so the first match is the only one. value is
// written only when a match is found.
bool PropertyMap::get(uint32_t number, int32_t* value) const
{
    for (const auto& property : properties)
    {
        if (property.first == number)
        {
            *value = property.second;
            return true;
        }
    }
    return false;
}

// The first proc registered for kind, or nullptr if the plug-in added none of that kind.
acf::FactoryFunction EffectDescriptor::factory(uint32_t kind) const
{
    for (const Proc& proc : procs)
        if (proc.kind == kind)
            return proc.factory;
    return nullptr;
}

// The fixed objects start with zero references. With factoryWithoutPointer, root_ lists the
// factory identifier but answers it with null.
DescriptionHost::DescriptionHost(DescriptionOptions options) : options_(options)
{
    root_ = std::make_unique<HostObject>(&kPlainTable, &log_, "host");
    // The deleter casts back to Factory, since OwnedObject hands it only a HostObject*.
    factory_ = OwnedObject(new Factory(this, &log_), [](HostObject* object) { delete static_cast<Factory*>(object); });
    definition_ = std::make_unique<HostObject>(&kPlainTable, &log_, "definition");
    definition_->answers.emplace_back(acf::kIidPluginDefinition, definition_.get());
    root_->answers.emplace_back(acf::kIidUnknown, root_.get());
    factory_->answers.emplace_back(acf::kIidComponentFactory, factory_.get());
    if (options_.factory)
        root_->answers.emplace_back(acf::kIidComponentFactory,
                                    options_.factoryWithoutPointer ? nullptr : factory_.get());
}

DescriptionHost::~DescriptionHost() = default;

template <typename T>
T* DescriptionHost::make(const void* table, const char* name, const acf::Uid& iid, const acf::Uid* iid2)
{
    T* raw = new T(table, &log_, name);
    // The deleter casts back to T so that T's own members are destroyed.
    objects_.push_back(OwnedObject(raw, [](HostObject* object) { delete static_cast<T*>(object); }));
    raw->answers.emplace_back(acf::kIidUnknown, raw);
    raw->answers.emplace_back(iid, raw);
    // The second interface answers kIidUnknown with the primary, so an identity check made through
    // either pointer finds the same object.
    if (iid2 != nullptr && options_.secondInterfaces)
    {
        // Its own object, on the same table, recording the calls made through it.
        auto* second = new HostObject(table, &log_, std::string(name) + "2");
        objects_.push_back(OwnedObject(second, [](HostObject* object) { delete object; }));
        second->primary = raw;
        raw->second = second;
        second->answers.emplace_back(acf::kIidUnknown, raw);
        second->answers.emplace_back(*iid2, second);
        raw->answers.emplace_back(*iid2, second);
    }
    // This is the one reference handed to create's caller; the second interface keeps its default
    // of zero.
    raw->references = 1;
    return raw;
}

void* DescriptionHost::create(const acf::Uid& classId, const acf::Uid& iid)
{
    log_.add("factory.create " + uidText(classId));
    // Both the class and the interface have to match; any other interface of a known class gets
    // nullptr.
    if (classId == acf::kClsCollection && iid == acf::kIidCollection)
    {
        auto* collection = make<Collection>(&kCollectionTable, "collection", iid, nullptr);
        // With pluginDefinition set, a collection also answers the plug-in definition identifier
        // with the fixed definition object.
        if (options_.pluginDefinition)
            collection->answers.emplace_back(acf::kIidPluginDefinition, definition_.get());
        collections_.push_back(collection);
        return collection;
    }
    if (classId == acf::kClsHostServices && iid == acf::kIidHostServices)
    {
        auto* services = make<HostServices>(&kServicesTable, "services", iid, nullptr);
        hostServices_.push_back(services);
        return services;
    }
    // Effect descriptors, component descriptors and property maps are the only kinds that can get
    // a second interface.
    if (classId == acf::kClsEffectDescriptor && iid == acf::kIidEffectDescriptor)
        return make<EffectDescriptor>(&kEffectTable, "effect", iid, &acf::kIidEffectDescriptor2);
    if (classId == acf::kClsComponentDescriptor && iid == acf::kIidComponentDescriptor)
        return make<ComponentDescriptor>(&kComponentTable, "component", iid, &acf::kIidComponentDescriptor2);
    if (classId == acf::kClsPropertyMap && iid == acf::kIidPropertyMap)
    {
        auto* map = make<PropertyMap>(&kPropertyMapTable, "properties", iid, &acf::kIidPropertyMap2);
        propertyMaps_.push_back(map);
        return map;
    }
    return nullptr;
}

int32_t DescriptionHost::referencesHeld() const
{
    // Objects made by the factory start with the one reference handed out; the fixed objects with none.
    int32_t held = root_->references + factory_->references + definition_->references;
    // Second interfaces are in objects_ too, so references taken through them are counted.
    for (const auto& object : objects_)
        held += object->references;
    return held;
}

}  // namespace aaxkit
