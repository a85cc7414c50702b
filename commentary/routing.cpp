/*
 * Keeps a process-wide map from procedure code to commentary route and answers lookups in it. A
 * pane's paragraph takes two steps: builtInRoute turns code and section into a builder and case,
 * then buildParagraph runs that builder on the record. Codes handled by an analysis module are
 * resolved separately by moduleRoute, which does not consult the map.
 */
#include "commentary/routing.h"

#include <map>

#include "records/customer_module.h"
#include "records/module_analyses.h"

namespace notarin {

namespace {

std::map<int, records::CommentaryRoute>& registered()
{
    // Created on first use, so a registration made during static initialization still finds a
    // constructed map.
    static std::map<int, records::CommentaryRoute> routes;
    return routes;
}

// The module and its interpreter; the names are literals, so each ends with its terminator.
ModuleRoute routeOf(const records::ModuleFile& module)
{
    return {module.file.data(), module.callInterpret.data()};
}

} // namespace

void registerCommentary(int code, const records::CommentaryRoute& route)
{
    // A later registration for the same code replaces the earlier one.
    if (route.builder)
        registered().insert_or_assign(code, route);
    else
        registered().erase(code);
}

std::optional<BuiltInRoute> builtInRoute(int code, int section)
{
    const auto found = registered().find(code);
    if (found == registered().end())
        return std::nullopt;
    return BuiltInRoute{found->second.builder, found->second.caseOf(section)};
}

std::string buildParagraph(const records::CProcDoc& record, const BuiltInRoute& route)
{
    return route.builder ? route.builder(record, route.caseNumber) : std::string();
}

std::optional<ModuleRoute> moduleRoute(int code)
{
    // The customer module interprets the procedures its records describe.
    if (code >= records::kFirstCustomCode && code < records::kFirstCustomCode + records::kCustomProcedureCount)
        return routeOf(records::kCustomerModule);
    // Reached only by codes outside the customer range, which therefore takes precedence over this
    // lookup.
    const records::ModuleAnalysis* analysis = records::findModuleAnalysis(code);
    if (!analysis || !analysis->isAnalysis())
        return std::nullopt;
    return routeOf(*analysis->module);
}

} // namespace notarin
