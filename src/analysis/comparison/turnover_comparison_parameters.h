#pragma once

// The options of the monthly turnover comparison window as a plain record, its parameter file
// (layout tag "~33": one value per line, 120 empty lines and the end marker) and the "|" list
// of the last-used values.

#include <QString>

#include <array>

namespace qo {

inline const QString TipoConfigurazioneConfronto = QStringLiteral("~33");

// A category group's choice: "tutte" (0), "una sola cat. " (1), "solo le categorie elencate"
// (2), the combo's index, the list box and "diverso".
struct SceltaCategoriaConfronto {
  int scelta = 0;
  int indiceCombo = 0;
  QString elenco;
  bool diverso = false;
};

struct OpzioniConfronto {
  int tipoIndice = 0;  // "Analizza i documenti:" (type - 1)
  int primoAnno = 0;
  int ultimoAnno = 0;
  int misura = 0;
  int raggruppamento = 0;
  bool periodoOk = false;
  int giornoDa = 1, meseDa = 1, giornoA = 31, meseA = 12;
  bool competenza = false;
  bool lireOk = false;
  bool dividiOk = false;
  double valore = 0.0;  // the value box of the lire conversion and of the division
  bool arrotondamentoPredefinito = true;
  int codiceArrotondamento = 0;
  QString testoArrotondamento;
  bool incrementi = false;
  bool creaTitolo = true;
  QString titolo;
  // "Cod.", "Des.", "Nome ", "Città ", "Provincia", "Zona".
  std::array<bool, 6> filtriOk{};
  std::array<QString, 6> filtriTesto{};
  bool parziale = false;
  bool contenuto = true;
  bool ricLista = false;
  bool diverso = false;
  // Customer A, B, C, article A, B, C, commodity.
  std::array<SceltaCategoriaConfronto, 7> categorie{};
  int clienti = 2;  // "nuovi", "abituali", "tutti"
  // The series ticks, "S" or "N" per series in list order.
  QString serie;
  // The header filter's two conditions.
  bool filtro1 = false, filtro2 = false;
  int campo1 = 0, campo2 = 0;
  QString valore1, valore2;
  QString opzioniStampa = QStringLiteral("SSSSSSSSSSSSSSS");
};

// The lines of the parameter file (marker included).
QStringList RigheParametriConfronto(const OpzioniConfronto& o);
// Applies the lines to the record; false when a number did not read (error set).
void LeggiRigheParametriConfronto(const QStringList& righe, OpzioniConfronto& o, bool& errore);
// Writes the file (checked as "SalvaIn"); false when it could not be written (reported).
bool SalvaParametriConfronto(const QString& percorso, const OpzioniConfronto& o);
// Reads the file (checked as "CaricaDa >>> " + name); bad numbers reported with the file name.
// False when the file could not be read (nothing applied).
bool CaricaParametriConfronto(const QString& percorso, OpzioniConfronto& o);

// The "|" list of 21 fields of the last-used values: first year, last year, measure, series
// 1-6, grouping, period switch, "Arrotondamento di default", rounding code, competence date,
// series 7-12, increments.
QString ListaUltimiConfronto(const OpzioniConfronto& o);
// Applies the list: shorter than 11 characters, only the years change (working year - 1 and
// working year); a year that reads 0 keeps its value; series ticks only when multiSerie.
void ApplicaListaUltimiConfronto(const QString& lista, bool multiSerie, int annoLavoro,
                                 OpzioniConfronto& o);

}  // namespace qo
