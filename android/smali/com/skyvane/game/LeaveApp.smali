# LeaveApp: leaves the game the way Back leaves any app's first screen since Android 12 - the task goes to the
# background and stays as it was, so coming back is instant; the system reclaims it when it needs the memory.
.class final Lcom/skyvane/game/LeaveApp;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;

.field private final activity:Landroid/app/Activity;

.method constructor <init>(Landroid/app/Activity;)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/skyvane/game/LeaveApp;->activity:Landroid/app/Activity;
    return-void
.end method

.method public run()V
    .locals 2
    iget-object v0, p0, Lcom/skyvane/game/LeaveApp;->activity:Landroid/app/Activity;
    const/4 v1, 0x1
    invoke-virtual {v0, v1}, Landroid/app/Activity;->moveTaskToBack(Z)Z
    return-void
.end method
