#pragma once

// The facts of each document type in one table: file code and tag, lock base, series slot,
// sales or purchase, issued by us, access module, family (invoices, delivery notes, orders,
// quotes), the names the settings give it and its help pages. The type predicates and the name and
// help routines read this table; none repeats a switch on the type. They sit with the types'
// codes and parameters, below the store and everything that reads a type.

#include <QChar>
#include <QString>

namespace qo {

enum class FamigliaTipoDoc { Fatture, Ddt, Ordini, Preventivi, Banco };

struct FattiTipoDoc {
  int Tipo;
  const char* Sigla;    // file code ("FT")
  char Lettera;         // one-letter tag
  int BaseBlocco;       // first lock slot in the shared lock file
  int SlotSerie;        // slot of the current-series table (invoices and retail sales share one)
  bool NumeroDueCifre;  // the printed number written with two digits at least ("07")
  bool Vendita;
  bool Emesso;  // issued by us (sales, purchase delivery notes and supplier orders)
  FamigliaTipoDoc Famiglia;
  int ModuloAccesso;  // the access module of its documents; 0 for none of its own
  // Plural name, archive title and singular name as the settings give them; null where the
  // type has no name of its own (the routines then warn and use their fallback).
  QString (*Nome)();
  QString (*Titolo)();
  QString (*NomeSingolare)();
  // Help pages of insertion, modification, the rows editor and the save into another type;
  // null where the type has none of its own (the fallback of the routine applies).
  const char* AiutoInserimento;
  const char* AiutoModifica;
  const char* AiutoDettaglio;
  const char* AiutoAltroTipo;
  // Words of the type's file names: its parameter file ("SysFat"), its settings files
  // ("ImpFat"), its answer tables ("RisFat") and its lock names ("KeyFat"); null where the type
  // has none of its own (the routine then warns and uses the quotes' word).
  struct {
    const char* Parametri;
    const char* Impostazioni;
    const char* Risposte;
    const char* Chiavi;
  } ParoleFile;
  // Captions of the second and third box of the header's state group; a null third caption is
  // the confirmation word of the settings (ParolaStatoEvaso).
  struct {
    const char* Secondo;
    const char* Terzo;
  } Stato;
};

// The facts of a type; null for a code that is no document type.
const FattiTipoDoc* FattiDelTipo(int tipo);

// --- Predicates on a type.
bool DocDiVendita(int tipo);
bool DocDiAcquisto(int tipo);
bool DocEmesso(int tipo);
// Invoices (sales and purchase): credit notes, e-invoice data.
bool TipoFatture(int tipo);
// Delivery notes (sales and purchase): return notes.
bool TipoDdt(int tipo);
// Customer orders, quotes and supplier orders.
bool TipoOrdiniPreventivi(int tipo);
// Invoices, or any type when every document goes out in the electronic format.
bool DocTipoFattura(int tipo);

// The wrong-type line of a type in the debug-messages file; each returns its fallback (the
// editor's forms without a type name the current type).
int AvvisoTipoNonCorrispondente(int n, int tipo);
QChar AvvisoTipoNonCorrispondenteLettera(QChar c, int tipo);
QString AvvisoTipoNonCorrispondenteTesto(const QString& s, int tipo);

// --- Codes of a type; an unknown type is logged and takes the quote's values.
QString SiglaTipoDoc(int tipo);
QChar LetteraTipoDoc(int tipo);
int BaseBloccoTipoDoc(int tipo);
int SlotTipoBollettario(int tipo);

// --- Names of a type as the settings give them.
// Plural name ("Fatture"); an unknown type (or the retail sale) is logged and named
// "Preventivi".
QString NomeTipoDoc(int tipo);
// Title of the type's store ("Fatture Emesse", "DdT di Vendita", ...).
QString TitoloArchivioDoc(int tipo);
// The singular name of a type ("Fattura"), or of a subtype of the purchase invoices ("Ordine",
// "Ddt acquisto", "Fattura Differita", "Fattura Immediata"); -1 the type's own. A blank name
// reads "Documento".
QString NomeTipoDocSottotipo(int tipo, int sottotipo);

// Whether the type writes its printed numbers with two digits at least.
bool NumeroDueCifreTipo(int tipo);
// The access module of a type's documents; an unknown type is logged and gives 4.
int ModuloAccessoTipo(int tipo);

// --- File-name words of a type; a type without one is logged and takes the quotes' word.
enum class FileTipoDoc { Parametri, Impostazioni, Risposte, Chiavi };
QString ParolaFileTipo(FileTipoDoc file, int tipo);

// --- Captions of the header's state boxes 2 and 3 of a type; an empty third caption stands
// for the confirmation word of the settings.
struct DidascalieStatoTipo {
  QString Secondo;
  QString Terzo;
};
DidascalieStatoTipo DidascalieStato(int tipo);

// --- Help pages of a type.
QString PaginaHelpDocumento(int tipo, bool modifica);
QString PaginaHelpDettaglio(int tipo);
QString PaginaHelpAltroTipo(int tipo);

}  // namespace qo
