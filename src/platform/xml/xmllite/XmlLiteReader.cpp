/*
 * Loads XmlLite at run time, sets up a reader over bytes in memory, and words the reader's
 * failures. Trouble during the set-up is thrown as XmlError at once; failures while reading stay
 * HRESULTs, which Document::load passes to xmlLiteErrorText. The settings go in before the input,
 * so they hold from the first node read.
 */
#include "platform/xml/xmllite/XmlLiteReader.h"

#include <shlwapi.h>
#include <windows.h>

#include <string>

#include "platform/xml/XmlError.h"

namespace corvane::xml {

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

CreateReader readerFactory() {
    // Kept for the life of the process, like any system library the program uses.
    static const CreateReader factory = [] {
        // Runs once, on the first call. A failure is remembered as well: the null pointer stays,
        // and each later call raises the error below without trying to load again.
        HMODULE module = LoadLibraryW(L"xmllite.dll");
        // The cast passes through a plain function pointer because compilers warn about a direct
        // one between unlike function types. A missing export gives null, which is handled like a
        // missing library.
        return module == nullptr ? nullptr
                                 : reinterpret_cast<CreateReader>(reinterpret_cast<void (*)()>(
                                       GetProcAddress(module, "CreateXmlReader")));
    }();
    if (factory == nullptr) {
        throw XmlError("The system's XML reader (xmllite.dll) is not available");
    }
    return factory;
}

void check(HRESULT result, const char* what) {
    // FAILED is true only for negative results, so a success code other than S_OK passes.
    if (FAILED(result)) {
        throw XmlError(std::string("The system's XML reader cannot be set up (") + what + ")");
    }
}

}  // namespace

ComRef<IXmlReader> openXmlLiteReader(std::string_view bytes) {
    ComRef<IXmlReader> reader;
    check(readerFactory()(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.out()), nullptr),
          "CreateXmlReader");
    // A DOCTYPE then ends the reading with an error, worded below as "Document type declarations
    // are not accepted".
    check(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit),
          "DtdProcessing");
    check(reader->SetProperty(XmlReaderProperty_ConformanceLevel, XmlConformanceLevel_Document),
          "ConformanceLevel");
    ComRef<IStream> stream;
    *stream.out() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<UINT>(bytes.size()));
    // SHCreateMemStream reports failure by a null pointer, not an HRESULT, so check() cannot be
    // used.
    if (stream.get() == nullptr) {
        throw XmlError("The system's XML reader cannot be set up (SHCreateMemStream)");
    }
    // The reader takes its own reference to the stream, so the local one may be released on
    // return.
    check(reader->SetInput(stream.get()), "SetInput");
    return reader;
}

const char* xmlLiteErrorText(HRESULT result) {
    // HRESULT is signed and a failure has its top bit set, which makes it negative. As an unsigned
    // value it can be matched with the codes here and compared with the range in the default
    // branch.
    switch (static_cast<unsigned long>(result)) {
        case MX_E_INPUTEND:
            return "Unexpected end of the text";
        case MX_E_ENCODING:
        case MX_E_ENCODINGSWITCH:
        case MX_E_ENCODINGSIGNATURE:
            return "Invalid character encoding";
        case WC_E_ELEMENTMATCH:
            return "Start-end tags mismatch";
        case WC_E_UNIQUEATTRIBUTE:
            return "Duplicate attribute";
        case WC_E_XMLCHARACTER:
            return "Character not allowed in XML";
        case WC_E_DTDPROHIBITED:
        case WC_E_DECLDOCTYPE:
            return "Document type declarations are not accepted";
        case WC_E_UNDECLAREDENTITY:
        case WC_E_SEMICOLON:
            return "Error parsing entity reference";
        case WC_E_MOREDATA:
        case WC_E_ROOTELEMENT:
            return "Unexpected data after the document element";
        case WC_E_QUOTE:
        case WC_E_EQUAL:
        case WC_E_WHITESPACE:
            return "Error parsing element attribute";
        case WC_E_COMMENT:
            return "Error parsing comment";
        case WC_E_CDSECT:
        case WC_E_CDSECTEND:
            return "Error parsing CDATA section";
        case WC_E_PI:
        case WC_E_XMLDECL:
        case WC_E_LEADINGXML:
            return "Error parsing document declaration/processing instruction";
        case WC_E_NAME:
        case WC_E_NAMECHARACTER:
        case WC_E_LESSTHAN:
        case WC_E_GREATERTHAN:
            return "Error parsing start element tag";
        default:
            // The namespace errors are taken as one range, both ends included, instead of being
            // listed.
            if (static_cast<unsigned long>(result) >= NC_E_NC &&
                static_cast<unsigned long>(result) <= NC_E_XMLNSURIRESERVED) {
                return "Namespace error";
            }
            // Whatever is not listed still gets words, so the result is never null; being a
            // literal, it needs no freeing.
            return "Not well-formed XML";
    }
}

}  // namespace corvane::xml
