#pragma once
/// A reader of the system's XmlLite (xmllite.dll, loaded when first needed), set up to refuse
/// what is not a well-formed XML 1.0 document: a DOCTYPE is an error (so no entity can be
/// declared or expanded), and so is anything after the document element.

#include <xmllite.h>

#include <cstddef>
#include <string_view>

#include "platform/xml/xmllite/ComRef.h"

namespace corvane::xml {

/// A reader over `bytes` (UTF-8), which must outlive it. Raises XmlError when XmlLite cannot be
/// had.
ComRef<IXmlReader> openXmlLiteReader(std::string_view bytes);

/// The words for a failed HRESULT of the reader, in the terms the Linux parser uses where it has
/// the same error.
const char* xmlLiteErrorText(HRESULT result);

}  // namespace corvane::xml
