#pragma once

// The settings files shared by the workstations in the archives folder: "qouMulti.dat"
// (settings that belong to the company: numbering series, due-date moves, VAT registers,
// legal preservation, EDI layouts, ...) and "qoSysMul.dat" (the company-wide part of the
// system settings, which replaces the local values of qoSys.dat after every load). The line
// kinds, the ".Old" fall-back and the safety copies are those of settings_files.h.
//
// The values of qouMulti.dat are declared here in the order of their lines; each comment
// starts with the line (or lines) that holds the value. The values of qoSysMul.dat are the
// system settings of system_settings.h, except ParametriPnotaFatture, kept only there.

#include <QString>

namespace qo {

// Stored names, in the archives folder.
inline const QString FileMulti = QStringLiteral("qouMulti.dat");
inline const QString FileSysMulti = QStringLiteral("qoSysMul.dat");

// Lines of the two files.
constexpr int RigheFileMulti = 136;
constexpr int RigheFileSysMulti = 305;

// Document slots of the numbering series (the slot of the current document type) and the
// series of each slot, A to L.
constexpr int NumSlotBollettari = 7;
constexpr int NumSerieBollettari = 12;

// --- Values of qouMulti.dat.

// Lines 1-24 (slots 0-3, series A-F), 38-55 (slots 4-6, series A-F) and 75-116 (slots 0-6,
// series G-L), each row in series order: the names of the numbering series, [slot][series];
// slots: 0 quotes, 1 delivery notes, 2 invoices, 3 purchase invoices, 4 purchase delivery
// notes, 5 supplier orders, 6 customer orders. Empty by default, except the invoices slot:
// "Fatture", "Note di Credito", "con Rit. d’Acconto", "Fatture Elettroniche".
extern QString NomiBollettari[NumSlotBollettari][NumSerieBollettari];
// 25: users and access control on for every workstation
extern bool GestioneUtentiCondivisaOk;
// 26: reserved flag, kept as read
extern bool RiservatoMulti26;
// 27: characters per line of the long descriptions of sales documents (default 60); after
// loading, a value not strictly between 15 and 160 becomes 160
extern int LarghezzaDescrVendite;
// 28-29: move the due dates that fall at the end of December / in August
extern bool SpostaScadenzeDicembreOk;
extern bool SpostaScadenzeAgostoOk;
// 30-31: due dates from this day of December (23) are moved to this day of January (10)
extern int GiornoInizioDicembre;
extern int GiornoSpostamentoGennaio;
// 32-35: August: first (10) and last (31) day of the moved period, the day (10) and the
// month (0 August, 1 September; default 1) they are moved to
extern int GiornoInizioAgosto;
extern int GiornoFineAgosto;
extern int GiornoSpostamentoAgosto;
extern int MeseSpostamentoAgosto;
// 36: reserved text, kept as read. 37: reserved flag, read and ignored, written empty.
extern QString RiservatoMulti36;
// 56-58: purchase VAT register: registration-date option, title (empty shows "Registro
// degli Acquisti"), grid column layout
extern int DataRegistroAcquisti;
extern QString TitoloRegistroAcquisti;
extern QString ColonneRegistroAcquisti;
// 59-61: the same for the sales VAT register (empty title: "Registro delle Vendite")
extern int DataRegistroVendite;
extern QString TitoloRegistroVendite;
extern QString ColonneRegistroVendite;
// 62: a multiple collection makes one registration
extern bool IncassoMultiploUnicoOk;
// 63: due dates count the real days of each month
extern bool GiorniEffettiviScadenzeOk;
// 64-67: reserved texts (index 0 unused), 68: reserved inverted flag (default true),
// 69: reserved integer (default 3); all kept as read
extern QString RiservatoMulti64[5];
extern bool RiservatoMulti68;
extern int RiservatoMulti69;
// 70: a collection writes the amount of each document into the statement of account,
// rather than the total (default true)
extern bool ImportoPerDocumentoEcOk;
// 71-72: labels of the expense fields of the header of sales / purchase documents, a field
// list joined with "|"
extern QString EtichetteSpeseVendite;
extern QString EtichetteSpeseAcquisti;
// 73: as line 27, for purchase documents
extern int LarghezzaDescrAcquisti;
// 74: mark with ">" the statement-of-account movements made by a collection (default true)
extern bool SegnaMovimentiEcOk;
// 117: default series of electronic documents: 0 none, n the n-th series (default 100)
extern int BollettarioElettronici;
// 118-122: person responsible for legal preservation: surname, name, body; a natural person
// (default true); index written in XML (default true)
extern QString CognomeRespConservazione;
extern QString NomeRespConservazione;
extern QString EnteRespConservazione;
extern bool RespConservazioneFisicaOk;
extern bool IndiceConservazioneXmlOk;
// 123-129: the number of series of each slot, NumBollettari (last_used_values.h): applied
// only when one of the seven lines is above 0, otherwise the counts in memory stay.
// 130: second column layout of the register grid of the document summaries
extern QString ColonneRegistroAlt;
// 131-132: titles of the VAT settlements (empty: "Liquidazione IVA Vendite" / "Acquisti")
extern QString TitoloLiqIvaVendite;
extern QString TitoloLiqIvaAcquisti;
// 133-135: layouts of the EDI exports INVOIC, DESADV, ORDERS, field lists joined with "|"
extern QString TracciatoEdiInvoic;
extern QString TracciatoEdiDesadv;
extern QString TracciatoEdiOrders;
// 136: certified-mail address of the exchange system for electronic invoices
extern QString IndirizzoPecSdi;

// True once qouMulti.dat has been read in this run.
extern bool MultiCaricatoOk;

// --- The value of qoSysMul.dat kept only there.

// 264: the cash-journal accounts and codes that issued invoices post to, a field list joined
// with "|" (taxable amount, tax, total). The caller of LoadSysMulti completes it afterwards
// (ImpostaParametriPnotaDoc, of the cash journal).
extern QString ParametriPnotaFatture;

// --- Loading and saving.

// Sets every value of qouMulti.dat to its default (the series counts excepted) and clears
// MultiCaricatoOk.
void ImpostaDefaultMulti();
// Puts every value of qouMulti.dat, the series counts and MultiCaricatoOk included, and
// ParametriPnotaFatture back to their start values (AzzeraStatoFondamenta calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoMulti();

// Loads qouMulti.dat from the archives folder over its defaults; a missing file is silent
// and leaves the defaults, bad numbers are reported naming the file. Then corrects the
// description widths (also when nothing was read). While ProgrammaDaChiudere is set it only
// clears FileMultiApertoOk.
void LoadMulti();
// Writes the 136 lines of qouMulti.dat, with the safety copies when the last load read the
// file itself. Does nothing while ProgrammaDaChiudere is set. A file that cannot be written
// is reported and logged; returns whether it was written.
bool SaveMulti();

// Reads qoSysMul.dat over the system settings just loaded, so that the shared values replace
// the local ones; a missing file is silent and leaves the local values. Does nothing but
// clear FileSysMultiApertoOk while ProgrammaDaChiudere is set.
void LoadSysMulti();
// Writes the 305 lines of qoSysMul.dat from the current system settings, with the safety
// copies when the last load read the file itself. Does nothing while ProgrammaDaChiudere is
// set. A file that cannot be written is reported and logged; returns whether it was written.
bool SaveSysMulti();

// Full paths of the two files in the archives folder.
QString PercorsoFileMulti();
QString PercorsoFileSysMulti();

}  // namespace qo
