// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Every text the program says to the pupil, in one place.
#pragma once

namespace exercise::messages {

inline constexpr const char kTitle[] = "Duvara";

inline constexpr const char kNoCancellation[] =
    "Les coefficients retenus ne permettent pas d'annuler une des inconnues";
inline constexpr const char kZeroMultiplier[] =
    "Multiplier une équation par 0 la fait disparaître : choisissez un autre coefficient.";
inline constexpr const char kRewriteWrong[] = "Non, essayez à nouveau...";
inline constexpr const char kSubtractRefused[] = "Soustraire ne fera pas disparaître d'inconnue.";
inline constexpr const char kAddRefused[] = "Additionner ne fera pas disparaître d'inconnue.";
inline constexpr const char kXCoefficientWrong[] = "Coefficient de x incorrect.";
inline constexpr const char kYCoefficientWrong[] =
    "Coefficient de y incorrect (n'oubliez pas le signe).";
inline constexpr const char kRightSideWrong[] = "Résultat final incorrect.";
inline constexpr const char kDivisionWrong[] = "Ce n'est pas l'opération attendue.";
inline constexpr const char kValueWrong[] = "Non, essayez à nouveau";
inline constexpr const char kSumWrong[] = "La somme n'est pas correcte";
inline constexpr const char kSecondDivisionWrong[] = "Ce n'est pas l'opération attendue";
inline constexpr const char kCoupleWrong[] = "Votre conclusion n'est pas correctement présentée";
inline constexpr const char kBravo[] = "Bravo !";
inline constexpr const char kNoOperator[] = "Choisissez d'abord une opération : +, -, x ou :";

}  // namespace exercise::messages
