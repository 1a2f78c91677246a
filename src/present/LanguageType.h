/*
 * The languages that LocalizationManager tells apart when reading a locale.
 */
#pragma once

namespace tf {

enum class LanguageType { English = 1, ChineseSimplified = 2, ChineseTraditional = 3 };

}  // namespace tf
