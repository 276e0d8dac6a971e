#pragma once
// Registers the serialized-parameter components with the component registry
// ("ParamStore", "ParamComponent", "WidgetDictionary") with their template
// fields. Call once at start-up; later calls do nothing.

void RegisterParamTypes();
