#pragma once

// Search groups: a tree of groups and subgroups of the records of a registry, and the tree of
// the movement codes of the active cash-journal account. Both are kept as tree text files: one
// line per node, indented by one tab per level, reading its number, "|" and its text.
//
// In the search-group mode a node's number is its group identifier, unique in the tree, and a
// record belongs to group n when its group field contains "|n|": the path of a node is "|" and,
// for the node and each ancestor up to the top, its number and "|" (|12|3| for group 12 inside
// group 3), so a group selects its subgroups' records too. In the movement-code mode a node's
// number is a position 1..36 in "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ", unique among siblings,
// and the characters of the node and its ancestors make the movement code.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct NodoGruppo {
  int numero = 0;
  QString testo;
  std::vector<NodoGruppo> figli;
};
using AlberoGruppi = std::vector<NodoGruppo>;

inline const QString AlfabetoCodiciMov = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The path chosen by the last ScegliGruppoRicerca.
extern QString PercorsoGruppoScelto;
// Set when the groups window rewrote the movement-code table of the active account; the
// cash journal's code window reloads its table then.
extern bool TabellaCodiciRiscritta;
// The globals of this file back to their start values; AzzeraStatoArchivi calls it.
void AzzeraStatoGruppiRicerca();

// --- Files.
// "CatRc<archive number>.dat" in the archives folder.
QString FileGruppiRicerca(int numArch);
// "GruppiCodMov<codes file name>.gmv" in the cash-journal folder (the default tree when it is
// missing is FileGruppiCodiciMovDefault).
QString FileGruppiCodiciMov();
QString FileGruppiCodiciMovDefault();
bool EsisteFileGruppi(bool gruppiRicerca);
bool EsistonoGruppiRicerca(int numArch);

// The tree of a file; false with the reason when the file is damaged (too large, not text, a
// line indented more than one level below the line before it, a number that does not read).
// A missing file is an empty tree.
bool LeggiAlberoGruppi(const QString& percorso, AlberoGruppi& albero, QString& problema);
QStringList RigheAlberoGruppi(const AlberoGruppi& albero);
// Writes the tree, or deletes the file of an empty tree; false when it could not.
bool ScriviAlberoGruppi(const QString& percorso, const AlberoGruppi& albero);

// --- Paths and codes. catena: the node and then its ancestors up to the top.
QString PercorsoGruppoRicerca(const std::vector<const NodoGruppo*>& catena);
QString PercorsoCodiceMov(const std::vector<const NodoGruppo*>& catena);
// The highest number of the tree.
int NumeroMassimoGruppi(const AlberoGruppi& albero);
// Gives characters to the siblings from the one at inizio (its later siblings, then the earlier
// ones from the nearest): a repeated character is taken away ("Attenzione! Viene cambiato il
// sottogruppo di ..."), then each sibling without one takes the first alphabet character of its
// text when free, else the first free of the alphabet ("Troppe voci in questo sottogruppo" when
// none is left). The messages are returned.
QStringList AssegnaCaratteriFratelli(std::vector<NodoGruppo>& fratelli, int inizio);
// Every number 0, then the characters given again level by level.
QStringList RiassegnaCaratteri(AlberoGruppi& albero);
// Characters for every node whose number is 0.
QStringList CompletaCaratteri(AlberoGruppi& albero);
// The first code of a group of movement codes: the key read backwards, padded with "0" to five
// characters, every "*" a "0", a fifth character "0" turned into "1", a first character other
// than "*", "E", "U" or "X" turned into "X". The cash journal's code windows take it too.
QString CodMovDaGruppo(const QString& chiave);
// The lines of the movement-code table: for every leaf, its code (CodMovDaGruppo of its
// characters from the top group down) and the texts of it and its ancestors below the top group,
// from the leaf upward, joined by " - ". troppoProfondo is set when a path has more than 5
// characters.
QStringList RigheTabellaCodiciMov(const AlberoGruppi& albero, bool& troppoProfondo);

// --- The window: returns −3 when closed without a choice, −1 for a pass (or a choice with no
// node), else the chosen node's number with its path in PercorsoGruppoScelto.
int ScegliGruppoRicerca(int numArch, int tipoArchivio, bool associa, bool soloModifica,
                        bool gruppiRicerca, bool passa);

}  // namespace qo
