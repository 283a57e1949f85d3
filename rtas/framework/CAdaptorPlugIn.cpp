/*
 * Builds the adaptor through which the host's real-time engine renders one instance. The
 * constructor reads the type's name and gestalts and counts the instance's ports: audio inputs and
 * outputs, active extra stems and a key input. It then makes one port object per port in the
 * worker's input and output lists and fills the data block the render callback reads. Ports made
 * before a failure are deleted before the exception leaves. The destructor takes the ports down
 * and publishes once more, and Create wraps construction so that every failure reaches the caller
 * as a code.
 */
#include "rtas/framework/CAdaptorPlugIn.h"

#include "rtas/framework/AdaptorRenderCallbacks.h"
#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CPlugInPort.h"
#include "rtas/framework/CProcessType.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/StemFormats.h"
#include "rtas/framework/host/EngineServices.h"

#include <cstring>
#include <new>

namespace {

constexpr int32_t kGestaltKeyInput = 5;
constexpr int32_t kGestaltVariableLayout = 38;
constexpr int32_t kGestaltExtraStems = 41;
constexpr int32_t kGestaltVariableQuantum = 48;
constexpr char kUnknownName[] = "<unknown>";

// A gestalt the type cannot answer reads as 0, the same as off.
int32_t TypeGestalt(CProcessType* type, int32_t code)
{
    int32_t answer = 0;
    return type->GetGestalt(code, &answer) == 0 ? answer : 0;
}

// True only when the host answers the quantum gestalt and the answer is not 0.
bool HostOffersQuantum()
{
    HostWord answer = 0;
    return FicGestalt(kGestaltRealTimeQuantum, &answer) == 0 && answer != 0;
}

}  // namespace

CAdaptorPlugIn::CAdaptorPlugIn(const SPlugInIdentity& identity, CProcessType* type, CProcess* process,
                               rtas::SConnectionRecord** inputSlots, rtas::SConnectionRecord** outputSlots,
                               int32_t inputCount, int32_t outputCount, RenderCallback callback)
    : CPlugIn(identity), fWorker(this, callback != nullptr ? callback : rtas::StandardRenderCallback, fName)
{
    if (type == nullptr)
        throw CDAEError(kNoOwningType);

    unsigned char pascalName[256] = {0};
    // The name comes back as a length byte followed by its characters. It is cut to 64 so that it
    // and its terminator fit fName's 65 bytes; a failed lookup copies kUnknownName with its
    // terminator instead.
    if (type->GetTypeName(kMaxNameLength, pascalName) == 0) {
        const size_t length = pascalName[0] < kMaxNameLength ? pascalName[0] : kMaxNameLength;
        std::memcpy(fName, pascalName + 1, length);
        fName[length] = '\0';
    } else {
        std::memcpy(fName, kUnknownName, sizeof kUnknownName);
    }

    // The variable-layout callback replaces only the standard one: a callback the caller gave is
    // kept whatever the type answers.
    if (callback == nullptr && TypeGestalt(type, kGestaltVariableLayout) != 0)
        fWorker.SetCallback(rtas::VariableLayoutRenderCallback);

    int32_t inputs = inputCount;
    int32_t outputs = outputCount;
    int32_t inputPorts = inputs;
    const bool extraStems = TypeGestalt(type, kGestaltExtraStems) != 0;
    if (extraStems) {
        // Each active extra stem (a connection word of 0 or more is its stem code) widens inputs and outputs alike.
        const int32_t index = identity.instanceIndex;
        int32_t count = 0;
        if (type->CountOwnConnections(index, &count) != 0)
            count = 0;
        // Connection positions run from 1 to the count. A failed count reads as 0, and a failed or
        // negative entry is skipped. For example, inputs 2 and outputs 2 with one active stem
        // whose format has 2 channels give 4 inputs, 4 outputs and 4 input ports.
        for (int32_t position = 1; position <= count; ++position) {
            int32_t stem = -1;
            if (type->GetOwnConnection(index, position, &stem) != 0 || stem < 0)
                continue;
            const int32_t channels = rtas::ChannelCountForStemFormat(stem);
            outputs += channels;
            inputPorts += channels;
            inputs += channels;
        }
    }
    const int32_t keyInput = TypeGestalt(type, kGestaltKeyInput);
    // A key input adds one port but no audio input; its port is the last one made.
    if (keyInput != 0)
        ++inputPorts;
    const int32_t variableQuantum = HostOffersQuantum() ? TypeGestalt(type, kGestaltVariableQuantum) : 0;
    // With extra stems, inputs are raised to match outputs. For example, 1 input and 2 outputs
    // with no active stem become 2 and 2, and the port count rises by the same 1.
    if (extraStems && inputs < outputs) {
        inputPorts += outputs - inputs;
        inputs = outputs;
    }
    fInputPorts = int16_t(inputPorts);
    fOutputCount = int16_t(outputs);

    try {
        for (int32_t number = 1; number <= inputPorts; ++number) {
            // The last port takes the type's key-input answer as its number when there is a key
            // input; every other port is numbered by its place, starting at 1.
            const int32_t portNumber = number == inputPorts && keyInput != 0 ? keyInput : number;
            CPlugInPort* port = new (std::nothrow) CPlugInInput(this, portNumber);
            if (port == nullptr)
                throw CDAEError(rtas::kOutOfMemory);
            fWorker.InputList().Append(port);
        }
        for (int32_t o = 0; o < outputs; ++o) {
            // Each output is numbered one past what CountOutputs answers at the moment it is made.
            CPlugInPort* port = new (std::nothrow) CPlugInOutput(this, CountOutputs() + 1);
            if (port == nullptr)
                throw CDAEError(rtas::kOutOfMemory);
            fWorker.OutputList().Append(port);
        }
        fWorker.DataList().Append(&fData);
        // The data block is filled after it joins the worker's data list, and it gets the widened
        // counts rather than the caller's.
        fData.SetFields({process, inputSlots, outputSlots, inputs, outputs, keyInput, variableQuantum});
    } catch (...) {
        // Ports already made are deleted so none are lost, then the same exception goes on to
        // Create.
        DeletePorts();
        throw;
    }
}

CAdaptorPlugIn::~CAdaptorPlugIn()
{
    DeletePorts();
    fWorker.DataList().RemoveAll();
    fWorker.FourthList().RemoveAll();
    // Anything PublishPlugIn throws is swallowed, because an exception leaving a destructor would
    // end the program.
    try {
        PublishPlugIn();
    } catch (...) {
        // A record the host could not be handed leaves nothing to undo here.
    }
}

void CAdaptorPlugIn::DeletePorts()
{
    // Each loop runs until its list is empty, so deleting a port must take it out of the list it
    // came from. The worker's own lists are emptied after.
    while (InputList().Count() > 0)
        delete static_cast<CPlugInPort*>(InputList().Last());
    while (OutputList().Count() > 0)
        delete static_cast<CPlugInPort*>(OutputList().Last());
    fWorker.InputList().RemoveAll();
    fWorker.OutputList().RemoveAll();
}

int32_t CAdaptorPlugIn::Create(const SPlugInIdentity& identity, CProcessType* type, CProcess* process,
                               rtas::SConnectionRecord** inputSlots, rtas::SConnectionRecord** outputSlots,
                               int32_t inputCount, int32_t outputCount, CAdaptorPlugIn** adaptor,
                               RenderCallback callback)
{
    if (adaptor == nullptr)
        return rtas::kMissingObject;
    *adaptor = nullptr;
    // The adaptor word was cleared first so that it stays null on any failure. A constructor that
    // throws leaves nothing to delete, and RunSetUpStep turns the exception into its code.
    return RunSetUpStep([&] {
        *adaptor = new CAdaptorPlugIn(identity, type, process, inputSlots, outputSlots, inputCount, outputCount,
                                      callback);
        return 0;
    });
}
