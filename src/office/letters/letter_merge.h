#pragma once

// Letters merged from models: the merge keys "{{" + three-digit code + "*" + label + "}}",
// their labels and values, the merge data of one registry element, the twenty additional
// questions and their answers, the binder extensions of the models and the model list.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QTextDocument;

namespace qo {

struct ELEM;
struct RecArchivio;

// Number of the additional questions a model may hold (keys 301-320).
inline constexpr int NumDomandeLettere = 20;
// Keys replaced at most on one line.
inline constexpr int MaxChiaviPerRiga = 300;

// The merge data of one element (PreparaLettera): "|" lists with every entry closed by "|".
struct DatiLettera {
  QString nomiCampi;    // "|" + the archive's field names 1..n
  QString valoriCampi;  // "|" + the element's fields 1..n, trimmed, no control characters
  QString nomiVari;     // "|Data|Firma 1|Firma 2|Firma 3|"
  QString valoriVari;   // the letter date and the three signature lines
  int progressivo = 0;  // the window's "Progressivo"
  QString email;        // the element's address for "Invia per Email"
};

// The merge data of the letter being written.
extern DatiLettera DatiLetteraCorrente;
// Question texts (blanks stored as "_") and answers, entries 1..20.
extern std::array<QString, NumDomandeLettere + 1> DomandeLettere;
extern std::array<QString, NumDomandeLettere + 1> RisposteLettere;
// Values of keys 414-420 (supplied, purchased, given, remaining assistance minutes and the
// three percentages): set by the customer assistance summary of the support log, "0" until
// the first one of the program run.
extern std::array<QString, 7> ValoriAssistenzaLettere;
// Set when a replacement used key 402 (the progressive number).
extern bool ChiaveProgressivoUsata;
// Set when the letters window closed on "Scegli testo x email": the e-mail window takes the
// editor's plain text (TestoEditorLettere) as its body.
extern bool TestoSceltoPerEmail;

// Start values of every global of the letters (the question lists, the merge data, the
// assistance values, the remembered binder and search text, the editor).
void AzzeraStatoLettere();

// --- Keys.
// The label (etichetta) or the value of a key code; unknown codes give "***" and "".
QString ValoreChiave(int codice, bool etichetta);
// The key text of a code: "{{" + code + "*" + label with blanks as "_" + "}}".
QString TestoChiave(int codice);
// The value of a registry-field key (201-299): the label, when given, looked up among the
// field names (case-insensitive, blanks as "_"); not found, the error "Campo "label" non
// trovato" and the code's number is used.
QString ValoreChiaveCampo(int codice, const QString& etichetta);

// Empties the question texts and collects them from the lines; the number of question keys
// found.
int LeggiDomandeTesto(const QStringList& righe);
// The plain lines of a document, one per paragraph.
QStringList RigheTestoLettera(const QTextDocument& documento);
// Replaces every key of the document's lines, keeping the formatting of the text around.
void SostituisciChiaviRighe(QTextDocument& documento);
// Collects the questions and, when the text has some, asks them (chiedi; the questions
// window by default): when not confirmed nothing is replaced and the result is false.
// Otherwise replaces every key.
bool SostituisciChiaviTesto(QTextDocument& documento,
                            const std::function<bool()>& chiedi = nullptr);

// The lookup-table file of a question: its text reduced to characters safe in a file name
// (letters, digits, blank, "_" and "-") + ".tab"; empty when nothing is left.
QString NomeTabellaDomanda(const QString& domanda);

// --- Merge data.
// The merge data of the element: field names and values of the archive (at most 99), the
// letter date and the signature lines, the progressive number and the e-mail address.
DatiLettera PreparaDatiLettera(const RecArchivio* archivio, const ELEM* elemento,
                               const QString& dataLettera, int progressivo);

// --- Models.
// The binder's model extension: "mlc" (or "mla" for article archives) for binder 0 (A),
// the second letter replaced by 1, 2, 3 for binders 1-3 (B-D).
QString ImpostaRaccoglitore(int raccoglitore, bool articoli);
// True when the extension (with or without its dot) is a binder extension.
bool EstensioneModello(const QString& estensione);
// Whether the archive keeps its models in the article binders.
bool ArchivioArticoliLettere(const RecArchivio* archivio);

struct ModelloLettera {
  QString nome;  // shown: the name without extension, each word capitalised
  QString file;  // the file's name in the folder, as it stands there
};
// The models of the folder with the extension (compared case-insensitively), in the file
// system's order, filtered by the search text (upper-case containment) when not blank.
std::vector<ModelloLettera> ListaModelli(const QString& cartella, const QString& estensione,
                                         const QString& ricerca);
// Each word's first letter upper-case, the rest lower-case.
QString ParoleMaiuscole(const QString& testo);

}  // namespace qo
