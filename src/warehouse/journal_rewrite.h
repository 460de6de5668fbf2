#pragma once

// Rewriting a year's warehouse journal in place: the entries sorted by date (entries of one day
// by the number their reference starts with, else in file order), empty entries dropped, the
// entries matching a filter optionally deleted, some fields optionally refilled from the
// registries, and every entry renumbered. During the rewrite the journal is renamed to
// "PnotaMag_.SAV" in its folder and read from there; the new journal is written under its own
// name. The same routine removes the entries of one document when it is cancelled.

#include <QString>

#include <functional>

namespace qo {

// The copy the journal is renamed to while it is rewritten.
inline const QString NomeCopiaPnotaMag = QStringLiteral("PnotaMag_.SAV");

// The options of a rewrite: the window's boxes, kept between uses within one run.
struct OpzioniRiscritturaPnotaMag {
  int Anno = 0;
  // "Elimina anche le registrazioni (utilizzando AND)" and its five conditions.
  bool Elimina = false;
  bool ConTipo = false;
  int Tipo = 0;  // movement kind 0-7
  bool ConDate = false;
  int DaG = 1, DaM = 1, DaA = 0, AG = 1, AM = 1, AA = 0;
  bool ConNumeri = false;
  int DaNumero = 0, ANumero = 0;
  bool ConCodice = false;
  QString Codice;
  bool ConRiferimento = false;
  QString Riferimento;
  // "Modifica il codice ... delle registrazioni da" CodiceDa "a" CodiceA, with
  // "Aggiorna anche la descrizione".
  bool SostituisciCodice = false;
  QString CodiceDa, CodiceA;
  bool AncheDescrizione = false;
  bool DescrizioniVuote = false;  // refill code and description of entries described "???"
  bool Costi = false;             // "Aggiorna i costi di acquisto"
  bool SoloCostoZero = false;     // "solo delle registrazioni con costo = 0"
  bool Iva = false;               // "Aggiorna campo IVA"
  bool QtaZeroInUno = false;      // "Modifica le Q.tà=0 in Q.tà=1"
  bool Analisi = false;           // "Aggiorna Dati Analisi Vendite/Acquisti"
  bool AnalisiArticoli = false;
  bool AnalisiParti = false;  // "Clienti/Fornitori"
  bool InLire = false;        // "Converti in Lire"
};

// The options the window shows; AzzeraStatoRiscritturaPnotaMag puts them back.
extern OpzioniRiscritturaPnotaMag OpzioniPnotaMag;
// Entries deleted by the rewrites since the count was last cleared.
extern int RegistrazioniEliminatePnotaMag;
// The progress of a rewrite that is not silent: value and maximum.
using AvanzamentoPnotaMag = std::function<void(int valore, int massimo)>;

// Rewrites the journal of year o.Anno (quantita: the current-quantity journal). silenzioso is
// the removal of one document's entries: an entry is deleted when its kind equals o.Tipo, its
// reference equals o.Riferimento and its trimmed, upper-cased counterpart equals nomeParte;
// nothing deleted then gives "Movimenti non trovati". Otherwise, with o.Elimina, an entry is
// deleted when every checked condition holds. False when nothing was rewritten: the journal's
// lock refused, no journal of that name, or the copy or the new journal could not be opened
// or written (the journal then keeps its name and its entries).
bool RiscriviPnotaMag(const OpzioniRiscritturaPnotaMag& o, bool silenzioso, bool quantita,
                      const QString& nomeParte, const AvanzamentoPnotaMag& avanzamento = {});
// The current-quantity journal when quantita is on, then always the journal of all movements.
// False when either rewrite failed.
bool RiscriviPnotaMagDoc(const OpzioniRiscritturaPnotaMag& o, bool silenzioso, bool quantita,
                         const QString& nomeParte, const AvanzamentoPnotaMag& avanzamento = {});

// The options of the removal of one document's entries: year, kind and reference set, the
// conditions, replacements, analysis and conversion off; the other refills as in base.
OpzioniRiscritturaPnotaMag OpzioniRimozioneDocumento(const OpzioniRiscritturaPnotaMag& base,
                                                     int anno, int tipoMovimento,
                                                     const QString& riferimento);

// The sort key of an entry: CodificaData31 of its date plus N / D (the number its reference
// starts with over the divisor of the pass).
double ChiaveOrdinePnotaMag(int giorno, int mese, int anno, int numero, int divisore);

void AzzeraStatoRiscritturaPnotaMag();

}  // namespace qo
