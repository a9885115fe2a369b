/*
 * Picks the panel's texts by language code and returns them by value as a new SettingsWords. Each
 * language is one braced list filled by position, seven strings and then nine checkbox labels, so
 * two strings in the wrong order still compile and simply show up in the wrong place. The texts
 * keep to plain ASCII letters, without accents or umlauts.
 */
#include "ui/settings/settings_words.hpp"

namespace ui {

SettingsWords settingsWordsFor(const std::string& lang) {
  // The comparison covers the whole string and its case: "de" matches, while "DE" or "de-AT" falls
  // through every test to the English return.
  if (lang == "de") {
    // The inner list runs in the same order as SettingsPanel::SwitchRow: index 4, "Karte oben",
    // stands at kMapTop.
    return {"Pfeil-Modus (empfohlen!)",
            "Alten Modus",
            "Joystick-Modus",
            "Du kannst auf beide Arten spielen!",
            "Diese Ausrichtung ist immer im Pfeil-Modus!",
            "Drehung gesperrt",
            "Drehung entsperrt",
            {"Namen anzeigen", "Meinen Namen ausblenden", "Bessere grafik", "Essen das wackelt",
             "Karte oben", "Doppelt tippen fur Turbo", "Blick nach vorne", "Neue Musik",
             "Neue Sounds"}};
  }
  if (lang == "es") {
    return {"Modo de flecha (recomendamos!)",
            "El modo clasico",
            "Modo joystick",
            "Puedes jugar de ambas formas!",
            "Esta orientacion siempre esta en modo de flecha!",
            "Rotacion bloqueada",
            "Rotacion desbloqueada",
            {"Mostrar nombres", "Desvanecer mi nombre", "Mejores graficos", "Comida que mueve",
             "Mapa de arriba", "Doble toque para acelerar", "Enfoque adelante", "Nueva musica",
             "Nuevos sonidos"}};
  }
  if (lang == "fr") {
    return {"Mode fleche (recommandons!)",
            "Mode classique",
            "Mode joystick",
            "Tu peux jouer des deux facons!",
            "Cette orientation est toujours en mode fleche!",
            "Rotation verrouillee",
            "Rotation activee",
            {"Afficher les noms", "Fondu de mon nom", "Meilleurs graphismes",
             "Nourriture qui bouge", "Carte en haut", "Double tape pour accelerer",
             "Regard en avant", "Nouvelle musique", "Nouveaux sons"}};
  }
  if (lang == "pt") {
    return {"Modo de seta (recomendado!)",
            "Modo classico",
            "Modo joystick",
            "Voce pode jogar dos dois jeitos!",
            "Esta orientacao esta sempre no modo de seta!",
            "Rotacao bloqueada",
            "Rotacao desbloqueada",
            {"Mostrar nomes", "Desvanecer meu nome", "Melhores graficos", "Comida que move",
             "Mapa no topo", "Duplo toque para acelerar", "Foco a frente", "Nova musica",
             "Novos sons"}};
  }
  // English has no test of its own: it serves "en" and anything unmatched, an empty string
  // included, so a new language's test has to stand above this return.
  return {"Arrow mode (recommended!)",
          "Classic mode",
          "Joystick mode",
          "You can play both ways!",
          "(This orientation is always in arrow mode!)",
          "Rotation is locked",
          "Rotation is automatic",
          {"Show player names", "Fade my name", "Best graphics", "Wiggling food", "Map on top",
           "Double tap to boost", "Look ahead", "New music", "New sounds"}};
}

}  // namespace ui
