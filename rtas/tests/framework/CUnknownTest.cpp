// The reference count and interface query of the library's component objects.
#include "rtas/framework/CDSPProcessGroup.h"
#include "rtas/framework/CDSPProcessType.h"
#include "rtas/framework/CUnknown.h"

#include <gtest/gtest.h>

namespace {

// A new object raises the live count by one. A query for IUnknown returns 0, hands back the
// object's INondelegatingUnknown view and adds a reference, taking the count from 1 to 2. The
// release that brings the count to 0 also brings the live count back to where it started.
TEST(CUnknownTest, QueryingIUnknownAddsAReferenceAndAnswersTheObject)
{
    const int32_t live = DOA::CUnknown::GetLiveObjectCount();
    auto* object = new DOA::CUnknown();
    EXPECT_EQ(DOA::CUnknown::GetLiveObjectCount(), live + 1);
    void* answer = nullptr;
    EXPECT_EQ(object->NonDelegatingQueryInterface(DOA::IID_IUnknown, &answer), 0);
    EXPECT_EQ(answer, static_cast<DOA::INondelegatingUnknown*>(object));
    // The count of 2 is the 1 the object starts with plus the 1 added by the query.
    EXPECT_EQ(object->GetReferenceCount(), 2);
    EXPECT_EQ(object->NonDelegatingRelease(), 1u);
    EXPECT_EQ(object->NonDelegatingAddRef(), 2u);
    EXPECT_EQ(object->NonDelegatingRelease(), 1u);
    // The last release deletes the object.
    EXPECT_EQ(object->NonDelegatingRelease(), 0u);
    EXPECT_EQ(DOA::CUnknown::GetLiveObjectCount(), live);
}

// An unknown identifier returns the failure code, nulls the answer pointer and adds no reference.
// IID_IProcessGroup is refused the same way by a plain CUnknown.
TEST(CUnknownTest, AnUnknownIdentifierAnswersNoInterfaceAndNull)
{
    DOA::CUnknown object;
    // The answer pointer starts out non-null, so the check below shows that the failed query wrote
    // null into it.
    void* answer = &object;
    const DOA::GUID other = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(object.NonDelegatingQueryInterface(other, &answer), int32_t(0x80004002u));
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(object.GetReferenceCount(), 1);
    EXPECT_EQ(object.NonDelegatingQueryInterface(DOA::IID_IProcessGroup, &answer), DOA::E_NOINTERFACE);
}

// A DSP type that adds only the channel counts every kind of type must answer.
class BareDSPType : public CDSPProcessType
{
public:
    // Both counts write 1 to the output and return 0; the comma expression stores the value first,
    // then returns.
    int32_t GetNumInputs(int32_t, int16_t* inputs) override { return *inputs = 1, 0; }
    int32_t GetNumOutputs(int32_t, int16_t* outputs) override { return *outputs = 1, 0; }
};

// A process type answers IProcessType and IProcessType2 with one and the same IProcessType2
// pointer, and it also answers IUnknown. Each successful query adds a reference, so 1 + 2 + 1
// makes the count 4.
TEST(CUnknownTest, TypesAnswerTheirTwoTypeInterfacesAndTheUnknown)
{
    BareDSPType type;
    for (const DOA::GUID& iid : {DOA::IID_IProcessType, DOA::IID_IProcessType2}) {
        void* answer = nullptr;
        EXPECT_EQ(type.NonDelegatingQueryInterface(iid, &answer), 0);
        EXPECT_EQ(answer, static_cast<IProcessType2*>(&type));
    }
    void* answer = nullptr;
    EXPECT_EQ(type.NonDelegatingQueryInterface(DOA::IID_IUnknown, &answer), 0);
    EXPECT_EQ(type.NonDelegatingQueryInterface(DOA::IID_IProcessGroup, &answer), DOA::E_NOINTERFACE);
    EXPECT_EQ(type.GetReferenceCount(), 4);
    EXPECT_EQ(type.GetTypeID(), HostFourCC("swDS"));
}

}  // namespace
