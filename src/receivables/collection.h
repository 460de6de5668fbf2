#pragma once

// Collecting a sales invoice or paying a purchase invoice, whole or in part, alone or several
// together: the entry routine that opens the collection window and posts what it confirmed,
// and the window's rules as plain routines (the collection type value, the amount checks, the
// due-date table and the marking of the due dates paid).

#include "documents/store/document.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace qo {

// --- The collection type value: a description and up to four bracketed fields (account 1,
// code 1, account 2, code 2). Each "[" ... "]" group is taken out in turn, nothing trimmed.
struct ValoreIncassoScomposto {
  QString Campi[4];
  QString Descrizione;  // what remains with the groups taken out
};
// gruppi: how many groups to take out (4 when account 1 is there, else 2 in the window).
ValoreIncassoScomposto ScomponiValoreIncasso(const QString& valore, int gruppi);
// The value remembered by "Default": the trimmed text, then " [" + account 1 + "] [" + code 1
// + "]" when text, account 1 and code 1 are all given, and then, only in that case, the same
// for account 2 when "Conto 2°" is ticked and both are given.
QString ValoreIncassoPredefinito(const QString& testo, const QString& conto1,
                                 const QString& codice1, bool conto2Ok, const QString& conto2,
                                 const QString& codice2);

// --- The amount checks of the confirmation (single mode, outside cancel mode). p is the
// amount typed, r the amount still to collect; equal means within the allowance. The questions
// may change the sign of p and the "a Saldo" choice; false when the person stopped.
bool ControllaImportiIncasso(double& p, double r, bool& saldo, bool incasso, bool importo2Vuoto);

// --- The due-date table of the document.
struct RigaScadenzaIncasso {
  QString Data;
  QString Importo;
  QString Pagato;
  QString Descrizione;
  QString Tipo;
  QString DataPag;
  QString Note;
  bool Selezionata = false;
};
// The rows of the document's due-date text (count, then date and amount of each, "|" fields),
// each completed by the book entry of the same date (the entries as ElencoScadenzeDocumento
// lists them); an entry whose date matches no row is added. Without tutte the paid rows are
// left out. False, with a message, when the count is no number.
bool RigheScadenzeIncasso(const QString& scadenzeDoc, const QString& campiLibro, bool tutte,
                          QList<RigaScadenzaIncasso>& righe);
// The rows to mark paid: those with a date, not paid, and selected when any is selected; each
// gives its date and amount as two "|" fields.
QString CoppieScadenzeDaPagare(const QList<RigaScadenzaIncasso>& righe);
// Marks paid the due dates of the pairs in the collection (incasso) or payment book that carry
// the document's reference tag, with the payment date. False, with the error shown, when none
// was marked.
bool PagaScadenzeSelezionate(const Documento& doc, const QString& coppie, bool incasso, int giorno,
                             int mese, int anno);

// --- What the caller asks: the documents of one type, year and series to collect or pay, and
// the texts the window shows of them.
struct RichiestaIncasso {
  int Tipo = 1;  // the documents' type: 1 collects, any other pays
  int Anno = 0;  // the year and series of the document (multiple: of the items that name none)
  int Serie = 0;
  QString Documenti;      // single: the number text; multiple: "-n/yyyy/S-n/yyyy/S..."
  QString NumeroFattura;  // "N. fatt."
  QString DataDoc;        // the document's date text (single)
  QString NomeParte;
  QString ImportoDoc;
  QString GiaPagato;
  bool Annulla = false;  // open on a recorded collection, to change or cancel it
  bool Multiplo = false;
  bool ClientiDiversi = false;
  bool TuttiContabilizzati = false;  // multiple: every document was posted
};

// --- What the window starts from: worked out from the request and the document (the first
// of a list), moved into the controls by the window.
struct ProposteIncasso {
  bool Incasso = true;
  QString NumeroMostrato;  // the number text with its dashes as blanks
  QString TestoData;       // "data dd/mm/yyyy   anno yyyy" (single)
  QString TestoParte;      // "cliente: ..." / "fornitore: ..." ("&" doubled)
  QString TestoImporto;    // "Importo doc. ..." and what was paid already
  double DaIncassare = 0;  // the document's amount less what was paid
  bool AvvisoNonContabilizzato = false;
  bool PagaScadenze = false;     // "Paga Scadenze" offered
  bool TabellaScadenze = false;  // the due-date table shown (single)
  // Cancel mode: the recorded collection; otherwise the date is the working date, "a Saldo".
  QString Importo;
  QString TipoIncasso;  // cancel mode: the recorded type; otherwise the type value to apply
  int Giorno = 0, Mese = 0, Anno = 0;
  bool Saldo = true;
  bool Provvigioni = false;  // "Aggiorna provvigione Agente" offered
  // The document: its reference tag, its due-date text and its party.
  QString SiglaRif;
  QString ScadenzeDoc;
  std::int32_t CodiceParte = 0;
};
ProposteIncasso PreparaIncasso(const RichiestaIncasso& richiesta, const Documento& doc);

// --- The entry. Reads the document (the first of a list) into a value of its own, opens the
// collection window on it and, when the person confirms, posts the collection; the due dates
// are marked paid only once every posting went through, otherwise the steps that failed are
// listed. True when confirmed and posted. The editor's current document is not touched.
bool IncassaDocumento(const RichiestaIncasso& richiesta);

}  // namespace qo
