/*
 * Decides how a selector is made, keeps the file types and default extension offered to it, and
 * stores the paths a modal run returned.
 */
#include "gui/CNewFileSelector.h"

#include <algorithm>

#include "gui/CFrame.h"

namespace {

CNewFileSelector::Factory& installedFactory()
{
    static CNewFileSelector::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<CNewFileSelector> CNewFileSelector::create(CFrame* parent, Style style)
{
    std::unique_ptr<CNewFileSelector> selector;
    // An installed factory wins even without a parent; otherwise a missing parent means no
    // selector.
    if (const Factory& factory = installedFactory())
        selector = factory(style);
    else if (parent)
        selector = createNative(style);
    if (selector && parent)
        selector->setOwnerWindow(parent->getSystemWindow());
    return selector;
}

void CNewFileSelector::setFactory(Factory factory) { installedFactory() = std::move(factory); }

void CNewFileSelector::setDefaultExtension(const CFileExtension& extension)
{
    defaultExtension_.reset(new CFileExtension(extension));
    // Also offered as a file type; addFileExtension skips it if it is already listed.
    addFileExtension(extension);
}

void CNewFileSelector::addFileExtension(const CFileExtension& extension)
{
    if (std::find(extensions_.begin(), extensions_.end(), extension) == extensions_.end())
        extensions_.push_back(extension);
}

bool CNewFileSelector::runModal()
{
    // Cleared first so a cancelled or failed run leaves no paths from an earlier one.
    selected_.clear();
    std::vector<std::string> selected;
    if (!runModalInternal(selected))
        return false;
    // Paths are collected in a local and swapped in only after a successful run.
    selected_.swap(selected);
    return !selected_.empty();
}

const char* CNewFileSelector::getSelectedFile(uint32_t index) const
{
    return index < selected_.size() ? selected_[index].c_str() : nullptr;
}
