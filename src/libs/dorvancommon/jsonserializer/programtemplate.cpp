/*
 * Maps template records to JSON, from one window's placement up to the stored list and the id list
 * a request names.
 */
#include "jsonserializer/programtemplate.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// The four placement values pass through rec::SingleAsDouble, while the layer and order ints are
// plain; TemplateInfo and Template both read their TemplateSize under the same size key.
DORVAN_JSON_RECORD(TemplateData,
    rec::opt<rec::SingleAsDouble>(g_jWidth, &TemplateData::width),
    rec::opt<rec::SingleAsDouble>(g_jHeight, &TemplateData::height),
    rec::opt<rec::SingleAsDouble>(g_jLeft, &TemplateData::left),
    rec::opt<rec::SingleAsDouble>(g_jTop, &TemplateData::top),
    rec::opt(g_jZindex, &TemplateData::zindex),
    rec::opt(g_jIndex, &TemplateData::index))

DORVAN_JSON_RECORD(TemplateDataInfo,
    rec::opt(g_jData, &TemplateDataInfo::data))

DORVAN_JSON_RECORD(TemplateInfo,
    rec::opt(g_jData, &TemplateInfo::data),
    rec::opt(g_jSize, &TemplateInfo::size))

DORVAN_JSON_RECORD(Template,
    rec::opt(g_jTplID, &Template::tplID),
    rec::opt(g_jData, &Template::data),
    rec::opt(g_jSize, &Template::size),
    rec::opt(g_jIsSystemTpl, &Template::isSystemTpl))

DORVAN_JSON_RECORD(Templates,
    rec::opt(g_jTemplates, &Templates::templates))

DORVAN_JSON_RECORD(TemplateId,
    rec::opt(g_jTplID, &TemplateId::tplID))

}  // namespace ns
