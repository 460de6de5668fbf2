#pragma once

// The record editor's values as a plain record, and the check of one value on it: the check
// returns the value to store, the messages to show and the other fields it set (the province,
// postal code, region and country of a town; the computed fields), and touches no window. The
// window builds the record from its grids, applies what the check returns and shows the
// messages (ConvalidaRiga, record_values.h).

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qo {

// The value of every field of the archive, by field position.
struct ModelloRecord {
  const RecArchivio* Archivio = nullptr;
  // Position p at index p - 1.
  QStringList Valori;
  // The positions of the main grid's rows in their order (0 for a row without a field): the
  // formulas are computed over them first, then over every field.
  std::vector<int> Mostrati;

  // Empty for a position that is not a field.
  QString Valore(int posizione) const;
  // The value of a standard field, trimmed; empty when the archive has no such field.
  QString ValoreNum(int numero) const;
  // The value as it stands.
  void ImpostaValore(int posizione, const QString& valore);
  // The value as the editor sets a field that another one fills: trimmed and cut to the
  // field's length. False for a position that is not a field.
  bool ImpostaCampo(int posizione, const QString& valore);
};

// The fields the checks look at (positions, -1 when not in use).
struct CampiControlloRecord {
  int Citta = -1;
  int PartitaIva = -1;
  int CodiceFiscale = -1;
  int ColoreArticolo = -1;
  int Duplicato1 = -1;
  int Duplicato2 = -1;
};
// The slots the editor set for its archive and mode (CampoCitta ... CampoDuplicato2).
CampiControlloRecord CampiControlloEditor();

// A town found in the municipalities table.
struct ComuneTrovatoRecord {
  QString Comune;
  QString Provincia;
  QString Cap;
  QString Regione;
};
// The editor's town lookup: the postal-code table, resolving a town found once (a list for
// the person to choose from otherwise).
std::optional<ComuneTrovatoRecord> CercaComuneEditor(const QString& citta);

struct OpzioniValoreRecord {
  CampiControlloRecord Campi;
  bool CercaComune = true;  // the town lookup is allowed
  bool Formule = true;      // the record is being edited: the formulas are recomputed
  // The town lookup (CercaComuneEditor when not given).
  std::function<std::optional<ComuneTrovatoRecord>(const QString&)> Comune;
  // The duplicate test on the two control values (EsisteDuplicatoControllo on the archive
  // when not given).
  std::function<bool(const QString&, const QString&)> Duplicato;
};

struct CampoImpostato {
  int Posizione = 0;
  QString Valore;
  bool operator==(const CampoImpostato&) const = default;
};

struct EsitoValoreRecord {
  // The value of the checked field as it is stored.
  QString Valore;
  // What the person is told, in order (each an error).
  QStringList Messaggi;
  // The fields set on the way, in order: the town's province, postal code, region and
  // country, then each computed field that changed (the checked one too when a formula
  // computes it).
  std::vector<CampoImpostato> Collegati;
};

// The check of a value entered in a field (its special inputs already resolved): the town
// lookup that fills province, postal code and region, the formulas, the cleaning and
// formatting by the field's kind, the VAT-number and tax-code checks (skipped for a foreign
// record) and the duplicate check of the control fields.
EsitoValoreRecord ControllaValoreRecord(const ModelloRecord& record, int posizione,
                                        const QString& valore, const OpzioniValoreRecord& opzioni);

// What leaving the row of a protected or mandatory field asks for (MODIF 1 to 4). The rules
// 1, 3 and 4 apply only while "Attiva il controllo dei campi" is ticked, rule 2 always.
struct EsitoUscitaCampo {
  bool Ripristina = false;  // the value on entry goes back at once
  QString Errore;           // shown
  QString Domanda;          // asked: a No puts the value on entry back
};
// cambiato: the row is the one the cursor entered and its value differs from the value then;
// altraRiga: the cursor went to another row; valore: the row's value.
EsitoUscitaCampo ControllaUscitaCampo(const INF_CAMPI& campo, bool inserimento, bool modifica,
                                      bool controlloAttivo, bool cambiato, bool altraRiga,
                                      const QString& valore);
// Insert mode: the error of a field that must stay empty (MODIF 4) and holds a text; empty when
// none.
QString ErroreCampoDaNonInserire(const INF_CAMPI& campo, bool inserimento, bool controlloAttivo,
                                 const QString& testo);

// Recomputes every formula until a pass changes nothing (at most 61 passes); the fields that
// changed, in the order they changed.
std::vector<CampoImpostato> RicalcolaFormule(ModelloRecord& record);

}  // namespace qo
