#pragma once
// The explanation box (the pre-flight screen's navigation explanations): a
// coloured text box that types whatever text it is given, in one colour.
#include <string>

#include "game/text/typed_text.h"

namespace orvanta {

class RichTextSTD : public TypeWriterRich {
    ORV_CLASS(RichTextSTD, TypeWriterRich)
public:
    static constexpr const char* kColor = "#d9ff00";
    // Fills the box with `texto` alone, in kColor, and types it from the start.
    void _call_text(const std::string& texto);
};

}  // namespace orvanta
