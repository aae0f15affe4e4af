#pragma once
// The holders write scene labels through setters so that they do not depend on the widget
// layer: a widget binds itself as [&w](const std::string& s) { w.set_text(s); }. An empty
// setter is a label slot the scene does not have; it is skipped.
#include <functional>
#include <string>
#include <vector>

using Label = std::function<void(const std::string&)>;

// Label i gets line i. Labels past the last line keep the text they have (warned once,
// naming the resource); lines past the last label are not used.
void FillLabels(const std::vector<Label>& labels, const std::vector<std::string>& lines, const std::string& resourcePath);

