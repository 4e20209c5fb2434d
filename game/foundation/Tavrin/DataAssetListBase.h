#pragma once
#include <typeindex>

namespace Tavrin {

// Lets editor tooling ask any DataAssetList what it holds without knowing T.
class DataAssetListBase {
public:
    virtual ~DataAssetListBase() = default;
    virtual std::type_index GetListType() const = 0;
};

}  // namespace Tavrin
